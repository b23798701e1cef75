/*
 * Smooths a point list into a copy and draws it flattened to x and y.
 */
#include "ofPolyline.h"

#include "ofGraphics.h"

#include <algorithm>

ofPolyline ofPolyline::getSmoothed(int smoothingSize, float smoothingShape) const {
  ofPolyline result = *this;
  int n = static_cast<int>(points.size());
  if (smoothingSize < 1 || n < 3) return result;
  float shape = std::clamp(smoothingShape, 0.0f, 1.0f);
  for (int i = 0; i < n; i++) {
    // Open lines keep their ends where they are.
    if (!closed && (i == 0 || i == n - 1)) continue;
    // Sums read the original points, so results already smoothed don't feed into later ones.
    glm::vec3 sum = points[i];
    float total = 1.0f;
    for (int j = 1; j <= smoothingSize; j++) {
      // With size 3 and shape 0 the weights are 1, 0.5 and 0; size 1 would divide by zero.
      float weight = smoothingSize == 1 ? 1.0f : 1.0f + (shape - 1.0f) * float(j - 1) / float(smoothingSize - 1);
      for (int neighbour : {i - j, i + j}) {
        // Wraps around the loop: with n = 5, -1 becomes 4.
        if (closed) neighbour = ((neighbour % n) + n) % n;
        else if (neighbour < 0 || neighbour >= n) continue;
        sum += points[neighbour] * weight;
        total += weight;
      }
    }
    result.points[i] = sum / total;
  }
  return result;
}

void ofPolyline::draw() const {
  std::vector<glm::vec2> flat;
  flat.reserve(points.size());
  for (auto &point : points) flat.emplace_back(point.x, point.y);
  ofDrawPolyline(flat, closed);
}

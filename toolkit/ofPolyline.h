#pragma once
#include <glm/glm.hpp>
#include <vector>

// A list of points drawn as one connected line at the current line width.
class ofPolyline {
public:
  void addVertex(float x, float y, float z = 0.0f) { points.emplace_back(x, y, z); }
  void addVertex(const glm::vec3 &point) { points.push_back(point); }
  void clear() { points.clear(); }
  size_t size() const { return points.size(); }
  const std::vector<glm::vec3> &getVertices() const { return points; }
  glm::vec3 &operator[](size_t index) { return points[index]; }
  void close() { closed = true; }
  void setClosed(bool isClosed) { closed = isClosed; }
  bool isClosed() const { return closed; }

  // Each point becomes the weighted mean of itself and its neighbours up to smoothingSize
  // away; a neighbour's weight falls linearly from 1 beside the point to smoothingShape (0..1)
  // at the farthest. Open lines use the neighbours they have, so the ends stay put.
  ofPolyline getSmoothed(int smoothingSize, float smoothingShape = 0.0f) const;
  void draw() const;

private:
  std::vector<glm::vec3> points;
  bool closed = false;
};

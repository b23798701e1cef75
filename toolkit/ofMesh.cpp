/*
 * Builds circles as separate triangles and draws the mesh by packing position and colour into one
 * float array, paired by index.
 */
#include "ofMesh.h"

#include "ofGraphics.h"

#include <cmath>

void ofMesh::addCircle(float x, float y, float radius, const ofFloatColor &color) {
  int segments = ofGetCircleResolution();
  glm::vec3 centre(x, y, 0), previous(x + radius, y, 0);
  for (int i = 1; i <= segments; ++i) {
    // The modulo makes the last angle exactly 0, so the circle closes on its first point without a
    // rounding gap: with 32 segments, i = 32 gives 0 instead of 2 pi.
    float angle = 2.0f * float(M_PI) * float(i % segments) / float(segments);
    glm::vec3 next(x + radius * std::cos(angle), y + radius * std::sin(angle), 0);
    vertices.insert(vertices.end(), {centre, previous, next});
    colors.insert(colors.end(), {color, color, color});
    previous = next;
  }
}

void ofMesh::clear() {
  vertices.clear();
  colors.clear();
}

void ofMesh::draw() const {
  GLenum glMode = mode == OF_PRIMITIVE_TRIANGLE_STRIP ? GL_TRIANGLE_STRIP
                  : mode == OF_PRIMITIVE_TRIANGLE_FAN ? GL_TRIANGLE_FAN
                                                      : GL_TRIANGLES;
  // Six floats per vertex: x, y, r, g, b, a.
  std::vector<float> data;
  data.reserve(vertices.size() * 6);
  for (size_t i = 0; i < vertices.size(); i++) {
    ofFloatColor c = i < colors.size() ? colors[i] : ofFloatColor();
    data.insert(data.end(), {vertices[i].x, vertices[i].y, c.r, c.g, c.b, c.a});
  }
  ofGraphicsInternal::drawColoredVertices(glMode, data);
}

#include "ofMesh.h"

#include "ofGraphics.h"

void ofMesh::clear() {
  vertices.clear();
  colors.clear();
}

void ofMesh::draw() const {
  GLenum glMode = mode == OF_PRIMITIVE_TRIANGLE_STRIP ? GL_TRIANGLE_STRIP
                  : mode == OF_PRIMITIVE_TRIANGLE_FAN ? GL_TRIANGLE_FAN
                                                      : GL_TRIANGLES;
  std::vector<float> data;
  data.reserve(vertices.size() * 6);
  for (size_t i = 0; i < vertices.size(); i++) {
    ofFloatColor c = i < colors.size() ? colors[i] : ofFloatColor();
    data.insert(data.end(), {vertices[i].x, vertices[i].y, c.r, c.g, c.b, c.a});
  }
  ofGraphicsInternal::drawColoredVertices(glMode, data);
}

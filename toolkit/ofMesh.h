#pragma once
#include "ofColor.h"
#include <glm/vec3.hpp>
#include <vector>

enum ofPrimitiveMode { OF_PRIMITIVE_TRIANGLES, OF_PRIMITIVE_TRIANGLE_STRIP, OF_PRIMITIVE_TRIANGLE_FAN };

// Vertices with one colour each, drawn filled in the current transform (z is ignored). Colours
// are interpolated across each triangle; a vertex without a colour is white.
class ofMesh {
public:
  void setMode(ofPrimitiveMode newMode) { mode = newMode; }
  void addVertex(const glm::vec3 &vertex) { vertices.push_back(vertex); }
  void addColor(const ofFloatColor &color) { colors.push_back(color); }
  void addColor(const ofColor &color) { colors.push_back(color.toFloat()); }
  // A filled circle in one colour, as ofDrawCircle draws it, as triangles (the mode must be
  // OF_PRIMITIVE_TRIANGLES): many circles then draw in one call instead of one call each.
  void addCircle(float x, float y, float radius, const ofFloatColor &color);
  void clear();
  void draw() const;

  ofPrimitiveMode mode = OF_PRIMITIVE_TRIANGLES;
  std::vector<glm::vec3> vertices;
  std::vector<ofFloatColor> colors;
};

#include "shaders/generators/OctahedronShader.h"

#include "ofGraphics.h"

// The render pass leaves the canvas opaque black; the octahedron floats on transparency.
void OctahedronShader::beginCanvas(ofFbo &) { ofClear(0, 0, 0, 0); }

void OctahedronShader::setUniforms(ofFbo &) {
  shader.setUniform1i("enableBackground", settings->enableBackground->intValue);
}

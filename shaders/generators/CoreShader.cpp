#include "shaders/generators/CoreShader.h"

#include "ofGraphics.h"

void CoreShader::beginCanvas(ofFbo &frame) {
  // A transparent rectangle through the program, still holding the previous shade's uniforms.
  // The drawing colour is put back so later draws are not made invisible.
  ofFloatColor previous = ofGetStyleColor();
  ofSetColor(0, 0, 0, 0);
  ofDrawRectangle(0, 0, frame.getWidth(), frame.getHeight());
  ofSetColor(previous);
}

void CoreShader::setUniforms(ofFbo &) {
  shader.setUniform1f("shapeDistance", settings->shapeDistance->value);
  shader.setUniform1f("speed", settings->speed->value);
  shader.setUniform1f("u_count", settings->count->value);
  shader.setUniform1f("u_colorOffsetR", settings->colorOffsetR->value);
  shader.setUniform1f("u_colorOffsetG", settings->colorOffsetG->value);
  shader.setUniform1f("u_colorOffsetB", settings->colorOffsetB->value);
  shader.setUniform1f("u_rate", settings->rate->value);
  shader.setUniform1f("u_rotationOffset", settings->rotationOffset->value);
}

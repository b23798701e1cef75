/*
 * Sends the ring settings to the program and draws their panel rows.
 */
#include "shaders/generators/RingsShader.h"

#include "widgets/CommonViews.h"

void RingsShader::setUniforms(ofFbo &) {
  shader.setUniform1f("ringSize", settings->ringSize->value);
  // Sent as an int from intValue, unlike ringSize, which goes out as the float value.
  shader.setUniform1i("ringCount", settings->ringCount->intValue);
  setColorUniform("color", *settings->color);
}

void RingsShader::drawSettings() {
  CommonViews::FloatParameter(settings->ringSize, settings->ringSizeOscillator);
  CommonViews::IntParameter(settings->ringCount);
  CommonViews::ColorParameter(settings->color);
}

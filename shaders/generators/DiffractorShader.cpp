/*
 * Sends the diffraction values to the program and draws one row for each of them, in the same
 * order.
 */
#include "shaders/generators/DiffractorShader.h"

#include "widgets/CommonViews.h"

void DiffractorShader::setUniforms(ofFbo &) {
  shader.setUniform1f("spacing", settings->spacing->value);
  shader.setUniform1f("speed", settings->speed->value);
  shader.setUniform1f("scale", settings->scale->value);
  // OpenGL refuses a float call on an int uniform, so intValue and setUniform1i belong together
  // and have to change together.
  shader.setUniform1i("count", settings->count->intValue);
  shader.setUniform1f("scramble", settings->scramble->value);
  shader.setUniform1f("red", settings->red->value);
  shader.setUniform1f("green", settings->green->value);
  shader.setUniform1f("blue", settings->blue->value);
}

void DiffractorShader::drawSettings() {
  CommonViews::FloatParameter(settings->spacing, settings->spacingOscillator);
  CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
  CommonViews::FloatParameter(settings->scale, settings->scaleOscillator);
  CommonViews::IntParameter(settings->count);
  CommonViews::FloatParameter(settings->scramble, settings->scrambleOscillator);
  // The colour channels have no oscillator in the settings, hence the nullptr in these three rows.
  CommonViews::FloatParameter(settings->red, nullptr);
  CommonViews::FloatParameter(settings->green, nullptr);
  CommonViews::FloatParameter(settings->blue, nullptr);
}

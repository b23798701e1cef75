/*
 * Sends the settings to the program and draws their rows, with an oscillator offered for the size
 * alone.
 */
#include "shaders/generators/CurlySquaresShader.h"

#include "widgets/CommonViews.h"

void CurlySquaresShader::setUniforms(ofFbo &) {
  setColorUniform("color", *settings->color);
  shader.setUniform1f("size", settings->size->value);
  // The "Delta" setting feeds the uniform called alpha; the string has to match the program, not
  // the setting.
  shader.setUniform1f("alpha", settings->delta->value);
  shader.setUniform1f("beta", settings->beta->value);
  shader.setUniform1f("gamma", settings->gamma->value);
}

void CurlySquaresShader::drawSettings() {
  CommonViews::ColorParameter(settings->color);
  CommonViews::FloatParameter(settings->size, settings->sizeOscillator);
  CommonViews::FloatParameter(settings->beta, nullptr);
  CommonViews::FloatParameter(settings->delta, nullptr);
  CommonViews::FloatParameter(settings->gamma, nullptr);
}

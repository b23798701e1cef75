/*
 * Copies the scene values into uniforms and builds the panel from the oscillator list.
 */
#include "shaders/generators/FujiShader.h"

#include "widgets/CommonViews.h"

// Speed is absent because shadeTime already folds it into the clock.
void FujiShader::setUniforms(ofFbo &) {
  // X goes first, although the settings list Y before X.
  shader.setUniform2f("cloud1", settings->cloud1X->value, settings->cloud1Y->value);
  shader.setUniform2f("cloud2", settings->cloud2X->value, settings->cloud2Y->value);
  shader.setUniform1f("sunSize", settings->sunSize->value);
  shader.setUniform1f("snowLevel", settings->snowLevel->value);
  shader.setUniform1f("gridDensity", settings->gridDensity->value);
  shader.setUniform1f("fujiSteepness", settings->fujiSteepness->value);
  shader.setUniform1f("gridAngle", settings->gridAngle->value);
  shader.setUniform1f("gridSquareSize", settings->gridSquareSize->value);
}

// Taking the parameter from its oscillator keeps each row paired, but a value without a listed
// oscillator would get no row.
void FujiShader::drawSettings() {
  // The oscillator list runs in the rows' order.
  for (auto &oscillator : settings->oscillators) CommonViews::FloatParameter(oscillator->parameter, oscillator);
}

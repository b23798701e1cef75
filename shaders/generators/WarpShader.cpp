/*
 * Sends the warp generator's parameters to its GPU program and draws the controls that edit them.
 * Both methods work on the same settings object, so a value changed in a control reaches the
 * shader at the next setUniforms. The frame passed in is not used.
 */
#include "shaders/generators/WarpShader.h"

#include "widgets/CommonViews.h"

void WarpShader::setUniforms(ofFbo &) {
  shader.setUniform1f("amount", settings->amount->value);
  shader.setUniform1f("noiseScale", settings->noiseScale->value);
  shader.setUniform1f("warpSpeed", settings->warpSpeed->value);
  shader.setUniform1f("colorOffset", settings->colorOffset->value);
  // Edited as a whole number but sent as a float, so the uniform must be declared float: OpenGL
  // refuses a float for an int uniform.
  shader.setUniform1f("complexity", settings->complexity->value);
  shader.setUniform2f("direction", settings->directionX->value, settings->directionY->value);
  shader.setUniform1i("colormapType", settings->colormapType->intValue);
  shader.setUniform1f("edgeSoftness", settings->edgeSoftness->value);
}

void WarpShader::drawSettings() {
  // Static, so the list is built at the first draw and reused after that.
  static const std::vector<std::string> Colormaps = {"Default", "Rainbow", "Gray", "Fire"};
  CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
  CommonViews::FloatParameter(settings->noiseScale, settings->noiseScaleOscillator);
  CommonViews::FloatParameter(settings->warpSpeed, settings->warpSpeedOscillator);
  CommonViews::FloatParameter(settings->colorOffset, settings->colorOffsetOscillator);
  CommonViews::IntParameter(settings->complexity);
  CommonViews::FloatParameter(settings->directionX, settings->directionXOscillator);
  CommonViews::FloatParameter(settings->directionY, settings->directionYOscillator);
  CommonViews::Selector(settings->colormapType, Colormaps);
  CommonViews::FloatParameter(settings->edgeSoftness, settings->edgeSoftnessOscillator);
}

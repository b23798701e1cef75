/*
 * Carries the cosmos settings to the program and to the panel. Both methods read the same settings
 * members, so what a row edits is what the next setUniforms sends.
 */
#include "shaders/generators/CosmosShader.h"

#include "widgets/CommonViews.h"

void CosmosShader::setUniforms(ofFbo &) {
  shader.setUniform1f("u_warp", settings->warp->value);
  shader.setUniform1f("u_sunSize", settings->sunSize->value);
  // Packs the three channel floats into one vector; the defaults arrive as (1.0, 0.5, 2.1).
  shader.setUniform3f("u_sunColor", settings->sunColorR->value, settings->sunColorG->value, settings->sunColorB->value);
  shader.setUniform1f("u_sunSpread", settings->sunSpread->value);
  // Sends the float value, not intValue, even though the panel shows it as an int row.
  shader.setUniform1f("u_starCount", settings->starCount->value);
  shader.setUniform1f("u_starScale", settings->starScale->value);
  shader.setUniform1f("u_starBrightness", settings->starBrightness->value);
}

void CosmosShader::drawSettings() {
  CommonViews::FloatParameter(settings->warp, settings->warpOscillator);
  CommonViews::FloatParameter(settings->sunSize, settings->sunSizeOscillator);
  CommonViews::FloatParameter(settings->sunColorR, settings->sunColorROscillator);
  CommonViews::FloatParameter(settings->sunColorG, settings->sunColorGOscillator);
  CommonViews::FloatParameter(settings->sunColorB, settings->sunColorBOscillator);
  CommonViews::FloatParameter(settings->sunSpread, settings->sunSpreadOscillator);
  // This row takes no oscillator argument, unlike the float rows around it.
  CommonViews::IntParameter(settings->starCount);
  CommonViews::FloatParameter(settings->starScale, settings->starScaleOscillator);
  CommonViews::FloatParameter(settings->starBrightness, settings->starBrightnessOscillator);
}

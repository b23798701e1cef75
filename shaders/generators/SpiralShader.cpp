/*
 * Feeds the spiral program its size, its colours and a clock already scaled by Speed, and draws
 * the matching controls.
 */
#include "shaders/generators/SpiralShader.h"

#include "widgets/CommonViews.h"

// A base time of 10 at speed 2 gives 20; at speed 0 the result stays 0.
float SpiralShader::shadeTime() { return GeneratorShader::shadeTime() * settings->speed->value; }

void SpiralShader::setUniforms(ofFbo &) {
  shader.setUniform1f("size", settings->size->value);
  // Fixed at 1 because shadeTime has already applied the speed: sending the setting here would
  // apply it twice.
  shader.setUniform1f("speed", 1.0f);
  setColorUniform("mainColor", *settings->mainColor);
  setColorUniform("secondaryColor", *settings->secondaryColor);
}

void SpiralShader::drawSettings() {
  CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
  CommonViews::FloatParameter(settings->size, settings->sizeOscillator);
  CommonViews::ColorParameter(settings->mainColor);
  CommonViews::ColorParameter(settings->secondaryColor);
}

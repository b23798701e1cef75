/*
 * Turns the gyroid settings into compile-time switches, uniforms and a panel with two subheadings.
 * The base's shade asks for defines before it binds the program and calls setUniforms after, so
 * switches and values come from the same settings.
 */
#include "shaders/generators/GyroidsShader.h"

#include "widgets/CommonViews.h"

std::vector<std::string> GyroidsShader::defines() const {
  std::vector<std::string> names;
  // A complexity of 1.0 adds nothing, 1.2 adds the switch. An oscillator that carries the value
  // across 1 therefore makes shade change programs on the way.
  if (settings->gyroidComplexity->value > 1.0f) names.push_back("FINEST_GYROID");
  if (settings->surfaceDistortion->value > 0.0f) names.push_back("SURFACE_DISTORTION");
  return names;
}

void GyroidsShader::setUniforms(ofFbo &) {
  // Values are sent whichever switches are on; openFrameworks ignores a uniform the compiled
  // program doesn't have.
  shader.setUniform1f("paletteMorph", settings->paletteMorph->value);
  shader.setUniform1f("gyroidComplexity", settings->gyroidComplexity->value);
  shader.setUniform1f("surfaceDistortion", settings->surfaceDistortion->value);
  shader.setUniform1i("maxSteps", settings->maxSteps->intValue);
  shader.setUniform1f("aoIntensity", settings->aoIntensity->value);
  setColorUniform("fresnelColor", *settings->fresnel);
}

void GyroidsShader::drawSettings() {
  CommonViews::FloatParameter(settings->paletteMorph, settings->paletteMorphOscillator);
  CommonViews::FloatParameter(settings->gyroidComplexity, settings->gyroidComplexityOscillator);
  CommonViews::FloatParameter(settings->surfaceDistortion, settings->surfaceDistortionOscillator);
  CommonViews::LargeTitle("Quality & Lighting");
  CommonViews::FloatParameter(settings->maxSteps, settings->maxStepsOscillator);
  CommonViews::FloatParameter(settings->aoIntensity, settings->aoIntensityOscillator);
  CommonViews::LargeTitle("Fresnel Color");
  CommonViews::ColorParameter(settings->fresnel);
}

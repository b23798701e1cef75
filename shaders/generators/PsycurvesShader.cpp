/*
 * Sends the curve settings to the program and draws their rows on the panel, both working from the
 * same Parameter objects, so an edit in a row is what the next setUniforms() sends.
 */
#include "shaders/generators/PsycurvesShader.h"

#include "widgets/CommonViews.h"

#include <numbers>

// The default angle of 45 goes out as about 0.785, and the top of the range, 360, as about 6.283.
void PsycurvesShader::setUniforms(ofFbo &) {
  // Degrees on the panel, radians in the program.
  shader.setUniform1f("rotationAngle", float(settings->rotationAngle->value * std::numbers::pi / 180.0));
  shader.setUniform1f("patternDensity", settings->patternDensity->value);
  setColorUniform("colorCycle", *settings->colorCycle);
  shader.setUniform1f("timeScale", settings->timeScale->value);
}

void PsycurvesShader::drawSettings() {
  CommonViews::FloatParameter(settings->rotationAngle, settings->rotationAngleOscillator);
  CommonViews::FloatParameter(settings->patternDensity, settings->patternDensityOscillator);
  CommonViews::ColorParameter(settings->colorCycle);
  CommonViews::FloatParameter(settings->timeScale, settings->timeScaleOscillator);
}

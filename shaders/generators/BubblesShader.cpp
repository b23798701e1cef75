#include "shaders/generators/BubblesShader.h"

#include "widgets/CommonViews.h"

#include <cmath>
#include <vector>

void BubblesShader::setUniforms(ofFbo &) {
  shader.setUniform1f("maxIterations", settings->maxIterations->value);
  shader.setUniform1f("fadeIntensity", settings->fadeIntensity->value);
  shader.setUniform1f("bubbleOpacity", settings->bubbleOpacity->value);
  shader.setUniform1f("bubbleSize", settings->bubbleSize->value);
  std::vector<float> depths(MaxLayers), rises(MaxLayers);
  float time = shadeTime();
  for (int i = 0; i < MaxLayers; i++) {
    // The program's sums, in its order: the same floats, so the same cells.
    depths[i] = settings->nearPlane->value + float(i) * 0.8f;
    rises[i] = time * settings->bubbleSpeed->value * 2.0f / std::sqrt(depths[i]);
  }
  setArrayUniform("layerDepth", depths, MaxLayers);
  setArrayUniform("layerRise", rises, MaxLayers);
  shader.setUniform1f("colorIntensity", settings->colorIntensity->value);
  shader.setUniform1f("lightIntensity", settings->lightIntensity->value);
}

void BubblesShader::drawSettings() {
  CommonViews::Title("Bubbles", true);
  CommonViews::SmallTitle("Core Parameters", true);
  CommonViews::FloatParameter(settings->maxIterations, settings->maxIterationsOscillator);
  CommonViews::FloatParameter(settings->nearPlane, settings->nearPlaneOscillator);
  CommonViews::FloatParameter(settings->fadeIntensity, settings->fadeIntensityOscillator);
  CommonViews::FloatParameter(settings->bubbleOpacity, settings->bubbleOpacityOscillator);
  CommonViews::SmallTitle("Effect Parameters", true);
  CommonViews::FloatParameter(settings->bubbleSize, settings->bubbleSizeOscillator);
  CommonViews::FloatParameter(settings->bubbleSpeed, settings->bubbleSpeedOscillator);
  CommonViews::FloatParameter(settings->colorIntensity, settings->colorIntensityOscillator);
  CommonViews::FloatParameter(settings->lightIntensity, settings->lightIntensityOscillator);
}

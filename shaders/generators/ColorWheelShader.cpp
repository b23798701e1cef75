/*
 * Feeds the colour wheel program either the live spectrum or a flat stand-by array, then the
 * frame, distance, time and size. The panel follows the same switch.
 */
#include "shaders/generators/ColorWheelShader.h"

#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

#include <vector>

void ColorWheelShader::setUniforms(ofFbo &frame) {
  auto source = selectedAudioSource();
  // All three must hold, as 256 floats are read straight from the vector.
  if (settings->enableAudio->boolValue && source && source->analysis.spectrum.size() >= 256) {
    shader.setUniform1fv("audio", source->analysis.spectrum.data(), 256);
    shader.setUniform1f("amount", settings->amount->value);
  } else {
    // Without audio the program still gets a full array, all ones with amount 1, so no earlier
    // spectrum lingers in the uniform.
    std::vector<float> ones(256, 1.0f);
    shader.setUniform1fv("audio", ones.data(), 256);
    shader.setUniform1f("amount", 1.0f);
  }
  shader.setUniformTexture("tex", frame.getTexture(), 4);
  shader.setUniform1f("ballDistance", settings->ballDistance->value);
  shader.setUniform1f("time", TimeService::getService()->time->value * settings->speed->value);
  shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
}

void ColorWheelShader::drawSettings() {
  CommonViews::BoolParameter(settings->enableAudio);
  // The amount has no effect with audio off, so its row is hidden.
  if (settings->enableAudio->boolValue) CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
  CommonViews::FloatParameter(settings->ballDistance, settings->ballDistanceOscillator);
  CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
}

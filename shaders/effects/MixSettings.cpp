/*
 * Sets up a single cross-fade value, starting at an even 0.5, with its oscillator, and makes it
 * the audio-reactive one.
 */
#include "shaders/effects/MixSettings.h"

MixSettings::MixSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      mixAmount(std::make_shared<Parameter>("Mix Amount", 0.5f, 0.0f, 1.0f)),
      mixAmountOscillator(std::make_shared<WaveformOscillator>(mixAmount)) {
  audioReactiveParameter = mixAmount;
  listParameters({mixAmount}, {mixAmountOscillator}, j);
}

/*
 * Builds speed and amount, both starting at 1, each with an oscillator, under a name the caller
 * chooses.
 */
#include "shaders/effects/RGBShiftSettings.h"

RGBShiftSettings::RGBShiftSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("speed", 1.0f, 0.0f, 5.0f)),
      amount(std::make_shared<Parameter>("amount", 1.0f, 0.0f, 2.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  // Of the two, amount is the one set for audio.
  audioReactiveParameter = amount;
  listParameters({speed, amount}, {speedOscillator, amountOscillator}, j);
}

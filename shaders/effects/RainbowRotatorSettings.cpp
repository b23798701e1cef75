/*
 * Builds a frequency from 0 to 5 and a height from 0 to 2, both starting at 1, each with an
 * oscillator, under the caller's name.
 */
#include "shaders/effects/RainbowRotatorSettings.h"

RainbowRotatorSettings::RainbowRotatorSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      frequency(std::make_shared<Parameter>("Frequency", 1.0f, 0.0f, 5.0f)),
      height(std::make_shared<Parameter>("Height", 1.0f, 0.0f, 2.0f)),
      frequencyOscillator(std::make_shared<WaveformOscillator>(frequency)),
      heightOscillator(std::make_shared<WaveformOscillator>(height)) {
  listParameters({frequency, height}, {frequencyOscillator, heightOscillator}, j);
}

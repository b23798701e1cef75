/*
 * Creates Speed and Amount, both starting at 1 within 0 to 2, builds an oscillator on each, and
 * passes them with the saved json to the base.
 */
#include "shaders/effects/WobbleSettings.h"

WobbleSettings::WobbleSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 2.0f)),
      amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 2.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  listParameters({speed, amount}, {speedOscillator, amountOscillator}, j);
}

/*
 * Builds the lens strength, 0.5 within 0.1 to 1.0, then the oscillator that drives it, and
 * registers both.
 */
#include "shaders/effects/FishEyeSettings.h"

FishEyeSettings::FishEyeSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      amount(std::make_shared<Parameter>("Amount", 0.5f, 0.1f, 1.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  listParameters({amount}, {amountOscillator}, j);
}

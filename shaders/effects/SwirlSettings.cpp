/*
 * Builds the swirl amount, 0.5 in a range of -3 to 3, puts an oscillator on it and lists both with
 * the JSON.
 */
#include "shaders/effects/SwirlSettings.h"

SwirlSettings::SwirlSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      amount(std::make_shared<Parameter>("Amount", 0.5f, -3.0f, 3.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  listParameters({amount}, {amountOscillator}, j);
}

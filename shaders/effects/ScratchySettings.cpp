/*
 * Builds a bounded amount with an oscillator on it and a plain direction switch, then lists them
 * to the base with the JSON.
 */
#include "shaders/effects/ScratchySettings.h"

ScratchySettings::ScratchySettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Scratchy"),
      amount(std::make_shared<Parameter>("amount", 0.1f, 0.0f, 1.0f)),
      direction(std::make_shared<Parameter>("direction", ParameterType_Bool)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  listParameters({amount, direction}, {amountOscillator}, j);
}

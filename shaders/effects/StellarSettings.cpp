/*
 * Builds one value from 0 to 1, halfway by default, with its oscillator, and lists both to the
 * base.
 */
#include "shaders/effects/StellarSettings.h"

StellarSettings::StellarSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Stellar"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)) {
  listParameters({shaderValue}, {shaderValueOscillator}, j);
}

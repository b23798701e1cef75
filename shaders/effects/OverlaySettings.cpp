/*
 * Builds a switch that starts off and an opacity from 0 to 1 that starts at 1 and has an
 * oscillator.
 */
#include "shaders/effects/OverlaySettings.h"

OverlaySettings::OverlaySettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Overlay"),
      flip(std::make_shared<Parameter>("Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
      alphaOscillator(std::make_shared<WaveformOscillator>(alpha)) {
  listParameters({flip, alpha}, {alphaOscillator}, j);
}

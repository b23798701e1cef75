/*
 * Builds the colour key's parameters; of the five, only tolerance gets an oscillator.
 */
#include "shaders/effects/ColorKeyMaskMakerSettings.h"

// The initialisers follow the header's declaration order, while the list passed to listParameters
// has an order of its own. A new node starts with Draw Match on and Draw Miss off.
ColorKeyMaskMakerSettings::ColorKeyMaskMakerSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      invert(std::make_shared<Parameter>("Invert", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      drawMiss(std::make_shared<Parameter>("Draw Miss", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      tolerance(std::make_shared<Parameter>("Tolerance", 0.1f, 0.0f, 1.0f)),
      color(std::make_shared<Parameter>("Color", ParameterType_Color)),
      drawMatch(std::make_shared<Parameter>("Draw Match", 1.0f, 0.0f, 1.0f, ParameterType_Bool)),
      toleranceOscillator(std::make_shared<WaveformOscillator>(tolerance)) {
  listParameters({tolerance, color, invert, drawMiss, drawMatch}, {toleranceOscillator}, j);
}

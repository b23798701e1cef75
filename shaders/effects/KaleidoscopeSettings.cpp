/*
 * Sets up the sides, frame shift and rotation controls with an oscillator each, and passes them to
 * listParameters with the JSON. Sides is a selector from 1 to 10, and rotation runs from 1 to two
 * pi.
 */
#include "shaders/effects/KaleidoscopeSettings.h"

KaleidoscopeSettings::KaleidoscopeSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      sides(std::make_shared<Parameter>("Sides", 4.0f, 1.0f, 10.0f, ParameterType_Selector)),
      shift(std::make_shared<Parameter>("Frame Shift", 0.25f, 0.0f, 1.0f)),
      rotation(std::make_shared<Parameter>("Rotation", 1.0f, 1.0f, 6.2831855f)),
      sidesOscillator(std::make_shared<WaveformOscillator>(sides)),
      shiftOscillator(std::make_shared<WaveformOscillator>(shift)),
      rotationOscillator(std::make_shared<WaveformOscillator>(rotation)) {
  listParameters({sides, shift, rotation}, {sidesOscillator, shiftOscillator, rotationOscillator}, j);
}

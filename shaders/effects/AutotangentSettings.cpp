/*
 * Builds a brightness with an oscillator and a colour without one. The colour is set to opaque
 * white before the JSON is handed to listParameters.
 */
#include "shaders/effects/AutotangentSettings.h"

AutotangentSettings::AutotangentSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Autotangent"),
      brightness(std::make_shared<Parameter>("Brightness", 0.2f, 0.0f, 3.0f)),
      color(std::make_shared<Parameter>("Color", ParameterType_Color)),
      brightnessOscillator(std::make_shared<WaveformOscillator>(brightness)) {
  *color->color = {1.0f, 1.0f, 1.0f, 1.0f};
  listParameters({brightness, color}, {brightnessOscillator}, j);
}

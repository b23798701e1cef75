/*
 * Builds the one parameter and its oscillator, then lists, loads and registers them in that order.
 */
#include "shaders/generators/ShaderValueSettings.h"

ShaderValueSettings::ShaderValueSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)) {
  // Both lists are set before load(j), which is passed nothing but the JSON.
  parameters = {shaderValue};
  oscillators = {shaderValueOscillator};
  load(j);
  registerParameters();
}

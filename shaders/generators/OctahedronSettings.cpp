/*
 * Builds settings with a single on/off value, then loads and registers them.
 */
#include "shaders/generators/OctahedronSettings.h"

OctahedronSettings::OctahedronSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      enableBackground(std::make_shared<Parameter>("Enable Background", ParameterType_Bool)) {
  parameters = {enableBackground};
  // A switch has no waveform to run.
  oscillators = {};
  load(j);
  registerParameters();
}

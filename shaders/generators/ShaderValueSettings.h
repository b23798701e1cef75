#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// The settings of the many generators whose only parameter is "shaderValue" (0.5 in 0..1,
// with an oscillator), sent as the uniform of the same name.
class ShaderValueSettings : public ShaderSettings {
public:
  ShaderValueSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
};

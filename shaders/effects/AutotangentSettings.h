#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// The picture bent through a tangent and lit in one colour.
class AutotangentSettings : public ShaderSettings {
public:
  AutotangentSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> brightness;
  std::shared_ptr<Parameter> color;
  std::shared_ptr<WaveformOscillator> brightnessOscillator;
};

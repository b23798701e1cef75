#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// An unsteady old screen: scan lines, rolling bands and tinted glow.
class StrangeScreenSettings : public ShaderSettings {
public:
  StrangeScreenSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
};

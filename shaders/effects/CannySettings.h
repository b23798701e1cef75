#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Thin edge lines in one colour over a background colour.
class CannySettings : public ShaderSettings {
public:
  CannySettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> background;
  std::shared_ptr<Parameter> edgeColor;
  std::shared_ptr<Parameter> minThreshold;
  std::shared_ptr<Parameter> maxThreshold;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Spins the hues of the picture in travelling bands.
class RainbowRotatorSettings : public ShaderSettings {
public:
  RainbowRotatorSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> frequency;
  std::shared_ptr<Parameter> height;
  std::shared_ptr<WaveformOscillator> frequencyOscillator;
  std::shared_ptr<WaveformOscillator> heightOscillator;
};

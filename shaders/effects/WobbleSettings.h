#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Waves the picture sideways and up and down.
class WobbleSettings : public ShaderSettings {
public:
  WobbleSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

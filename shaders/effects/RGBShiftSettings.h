#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Pulls the red and blue channels apart in a moving direction.
class RGBShiftSettings : public ShaderSettings {
public:
  RGBShiftSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A fish-eye lens over the centre of the picture.
class FishEyeSettings : public ShaderSettings {
public:
  FishEyeSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

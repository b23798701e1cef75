#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Twists the picture around its centre; negative amounts turn the other way.
class SwirlSettings : public ShaderSettings {
public:
  SwirlSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

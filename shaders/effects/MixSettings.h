#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Mix: cross-fades input 0 into input 1.
class MixSettings : public ShaderSettings {
public:
  MixSettings(std::string shaderId, nlohmann::json j, std::string name);

  // The share of input 1.
  std::shared_ptr<Parameter> mixAmount;
  std::shared_ptr<WaveformOscillator> mixAmountOscillator;
};

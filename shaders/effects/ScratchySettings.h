#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Scratches and streaks running across the picture, vertical or horizontal.
class ScratchySettings : public ShaderSettings {
public:
  ScratchySettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> direction;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

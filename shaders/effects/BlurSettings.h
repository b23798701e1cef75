/*
 * Holds the blur's one parameter together with the oscillator that is constructed from it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A coarse ring-sampled blur.
class BlurSettings : public ShaderSettings {
public:
  BlurSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

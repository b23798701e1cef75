#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A two-pass blur: "Amount" is its radius in pixels.
class DoubleBlurSettings : public ShaderSettings {
public:
  DoubleBlurSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> brightness;
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> brightnessOscillator;
};

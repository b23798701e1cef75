#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Hue shift, saturation and brightness scaling, mixed with the input by "Amount".
class HSBSettings : public ShaderSettings {
public:
  HSBSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> hue;
  std::shared_ptr<Parameter> saturation;
  std::shared_ptr<Parameter> brightness;
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> hueOscillator;
  std::shared_ptr<WaveformOscillator> saturationOscillator;
  std::shared_ptr<WaveformOscillator> brightnessOscillator;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

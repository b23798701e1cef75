#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// ColorSwap: exchanges a colour channel of input 0 with one of input 1.
class ColorSwapSettings : public ShaderSettings {
public:
  ColorSwapSettings(std::string shaderId, nlohmann::json j, std::string name);

  // Channels 0 to 2: red, green, blue.
  std::shared_ptr<Parameter> mainRGB;
  std::shared_ptr<Parameter> auxRGB;
  std::shared_ptr<Parameter> blend;
  std::shared_ptr<WaveformOscillator> blendOscillator;
};

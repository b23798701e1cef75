#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A colour laid over the input; "Color" is edited through its RGBA colour.
class SolidColorSettings : public ShaderSettings {
public:
  SolidColorSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> mix;
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> colorTransparentPixels;
  std::shared_ptr<WaveformOscillator> mixOscillator;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Ordered dithering to a few levels per channel.
class DitherSettings : public ShaderSettings {
public:
  DitherSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> shape;
  std::shared_ptr<WaveformOscillator> shapeOscillator;
};

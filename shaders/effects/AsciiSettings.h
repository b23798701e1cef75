#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Redraws the picture as text characters chosen by brightness.
class AsciiSettings : public ShaderSettings {
public:
  AsciiSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> size;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Masker: shows one input through the other.
class MaskSettings : public ShaderSettings {
public:
  MaskSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> blend;
  // Exchanges which input is shown and which is the mask.
  std::shared_ptr<Parameter> swap;
  std::shared_ptr<WaveformOscillator> blendOscillator;
};

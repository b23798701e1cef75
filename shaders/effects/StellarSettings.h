#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Starry sparkle spread from the bright parts of the picture.
class StellarSettings : public ShaderSettings {
public:
  StellarSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
};

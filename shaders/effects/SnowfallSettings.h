#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Small copies of the input falling down the canvas like snow.
class SnowfallSettings : public ShaderSettings {
public:
  SnowfallSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> flakesCount;
  std::shared_ptr<Parameter> descentSpeed;
  std::shared_ptr<Parameter> size;
  std::shared_ptr<WaveformOscillator> flakesCountOscillator;
  std::shared_ptr<WaveformOscillator> descentSpeedOscillator;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// The two colours are held outside the lists: shown and sent, but neither saved nor registered,
// so every new node starts white on black.
class SpiralSettings : public ShaderSettings {
public:
  SpiralSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> mainColor;
  std::shared_ptr<Parameter> secondaryColor;
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> size;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};

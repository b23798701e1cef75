#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Luma Mask: keeps the pixels whose brightness lies in a band.
class LumaMaskMakerSettings : public ShaderSettings {
public:
  // The name handed in is not used: the settings are always "LumaMaskMaker".
  LumaMaskMakerSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> upper;
  std::shared_ptr<Parameter> lower;
  std::shared_ptr<Parameter> invert;
  // On for a new node (its default stays off).
  std::shared_ptr<Parameter> drawInput;
  std::shared_ptr<WaveformOscillator> upperOscillator;
  std::shared_ptr<WaveformOscillator> lowerOscillator;
};

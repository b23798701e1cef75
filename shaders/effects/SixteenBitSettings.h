#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A low-resolution, 16-bit colour look; "Pixel Factor" is the picture's width in blocks.
class SixteenBitSettings : public ShaderSettings {
public:
  SixteenBitSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> pixelFactor;
  std::shared_ptr<WaveformOscillator> pixelFactorOscillator;
};

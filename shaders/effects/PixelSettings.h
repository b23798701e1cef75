/*
 * Holds one size and its oscillator.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Blocks of "Size" pixels.
class PixelSettings : public ShaderSettings {
public:
  PixelSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> size;
  // Declared after size, which it is built from.
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};

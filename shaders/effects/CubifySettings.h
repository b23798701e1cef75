/*
 * Cube size and its oscillator, which must be declared second because its initialiser reads
 * cubeSize.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Rebuilds the picture from shaded cubes.
class CubifySettings : public ShaderSettings {
public:
  CubifySettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> cubeSize;
  std::shared_ptr<WaveformOscillator> cubeSizeOscillator;
};

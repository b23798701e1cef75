/*
 * Holds the values LiquidShader sends to its program.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Warps the picture through a flowing noise field.
class LiquidSettings : public ShaderSettings {
public:
  LiquidSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> intensity;
  std::shared_ptr<Parameter> flowSpeed;
  std::shared_ptr<Parameter> turbulence;
  // Declared after the parameters because each oscillator is built from one, and members are
  // initialised in declaration order.
  std::shared_ptr<WaveformOscillator> intensityOscillator;
  std::shared_ptr<WaveformOscillator> flowSpeedOscillator;
  std::shared_ptr<WaveformOscillator> turbulenceOscillator;
};

/*
 * Holds one scale and two colours.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A two-colour one-bit dither.
class OneBitDitherSettings : public ShaderSettings {
public:
  OneBitDitherSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> lightColor;
  std::shared_ptr<Parameter> darkColor;
  // Declared after scale, since members initialise in this order and it is built from scale.
  std::shared_ptr<WaveformOscillator> scaleOscillator;
};

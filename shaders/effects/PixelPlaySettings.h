/*
 * Holds two parameters and an oscillator for each.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Pixels pushed around by their own brightness.
class PixelPlaySettings : public ShaderSettings {
public:
  PixelPlaySettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> displaceFactor;
  std::shared_ptr<Parameter> amount;
  // The oscillators follow the parameters they are built from, since members initialise in this
  // order.
  std::shared_ptr<WaveformOscillator> displaceFactorOscillator;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

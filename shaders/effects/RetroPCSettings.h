/*
 * Holds four parameters and an oscillator for each.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// An early home computer screen: big pixels, a small dithered palette.
class RetroPCSettings : public ShaderSettings {
public:
  RetroPCSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<Parameter> pixelSize;
  std::shared_ptr<Parameter> ditherAmount;
  // The oscillators follow the parameters because members initialise in this order, and each is
  // built from a parameter that must already exist.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
  std::shared_ptr<WaveformOscillator> pixelSizeOscillator;
  std::shared_ptr<WaveformOscillator> ditherAmountOscillator;
};

/*
 * Holds the two values behind the heptagon picture, a tint colour and a threshold that a waveform
 * oscillator can drive, and hands them to the base together with the JSON.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class HeptagonsSettings : public ShaderSettings {
public:
  HeptagonsSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Heptagons"),
        colorTint(std::make_shared<Parameter>("Color Tint", ParameterType_Color)),
        colorThreshold(std::make_shared<Parameter>("Color Threshold", 0.8f, 0.0f, 1.0f)),
        colorThresholdOscillator(std::make_shared<WaveformOscillator>(colorThreshold)) {
    // The tint has no oscillator, so the second list is shorter than the first.
    listParameters({colorTint, colorThreshold}, {colorThresholdOscillator}, j);
  }

  // Black (a new node's) adds no tint.
  std::shared_ptr<Parameter> colorTint;
  // Sent, but shown on no panel row.
  std::shared_ptr<Parameter> colorThreshold;
  std::shared_ptr<WaveformOscillator> colorThresholdOscillator;
};

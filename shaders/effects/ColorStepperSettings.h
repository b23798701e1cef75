/*
 * Holds the ColorStepper node's three parameters and the oscillators that share them.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Brightness bands recoloured with cycling colours.
class ColorStepperSettings : public ShaderSettings {
public:
  ColorStepperSettings(std::string shaderId, nlohmann::json j);

  // The parameters stay declared above the oscillators, whose initialisers read them.
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> smoothness;
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> smoothnessOscillator;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};

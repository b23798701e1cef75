/*
 * Holds the four numbers of the look and an oscillator for each.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A washed-out, wine-tinted film look.
class StrawberryWineSettings : public ShaderSettings {
public:
  StrawberryWineSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> colorDesaturation;
  std::shared_ptr<Parameter> channelMix;
  std::shared_ptr<Parameter> redIntensity;
  // These stay below the parameters: members are built in declaration order, and each oscillator
  // takes a parameter that must already exist.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> colorDesaturationOscillator;
  std::shared_ptr<WaveformOscillator> channelMixOscillator;
  std::shared_ptr<WaveformOscillator> redIntensityOscillator;
};

/*
 * Holds the values GlitchShader sends to its program, each next to the oscillator built from it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Blocks of the picture torn sideways, with split colour channels.
class GlitchSettings : public ShaderSettings {
public:
  GlitchSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> blockSize;
  std::shared_ptr<Parameter> aberration;
  std::shared_ptr<Parameter> speed;
  // Keep the oscillators below the parameters: members are initialised in declaration order, and
  // each oscillator takes its parameter.
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> blockSizeOscillator;
  std::shared_ptr<WaveformOscillator> aberrationOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

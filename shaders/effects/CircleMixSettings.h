/*
 * Parameters of the CircleMix node, each paired with an oscillator that shares it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// CircleMix: input 1 inside a circle over input 0.
class CircleMixSettings : public ShaderSettings {
public:
  CircleMixSettings(std::string shaderId, nlohmann::json j);

  // Members initialise in declaration order, so the parameters must stay above the oscillators
  // built from them.
  std::shared_ptr<Parameter> radius;
  std::shared_ptr<Parameter> warp;
  std::shared_ptr<Parameter> feather;
  std::shared_ptr<WaveformOscillator> radiusOscillator;
  std::shared_ptr<WaveformOscillator> warpOscillator;
  std::shared_ptr<WaveformOscillator> featherOscillator;
};

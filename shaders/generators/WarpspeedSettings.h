/*
 * Holds the warpspeed generator's one parameter, a speed from 0 to 5 that defaults to 1, and an
 * oscillator built on it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class WarpspeedSettings : public ShaderSettings {
public:
  WarpspeedSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Warpspeed"),
        speed(std::make_shared<Parameter>("speed", 1.0f, 0.0f, 5.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
    listParameters({speed}, {speedOscillator}, j);
  }

  /* Declared before the oscillator, whose initialiser reads it: members are built in declaration
     order. */
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

#pragma once
#include "params/Oscillator.h"

// Records the beat pulse against its own counter, for plotting. Whoever plots it ticks it once a
// frame, so each oscillator's history advances one point per frame.
class PulseOscillator : public Oscillator {
public:
  explicit PulseOscillator(std::shared_ptr<Parameter> parameter);

  OscillatorType type() override { return OscillatorType_Pulse; }
  void tick() override;

  // Set by the audio panel while the pulse is to be recorded.
  bool pulse = false;
  // x of the last recorded point.
  float counter = 0.0f;
};

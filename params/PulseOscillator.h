#pragma once
#include "params/Oscillator.h"

// Records the beat pulse against a counter shared by all pulse oscillators, for plotting.
class PulseOscillator : public Oscillator {
public:
  explicit PulseOscillator(std::shared_ptr<Parameter> parameter);

  OscillatorType type() override { return OscillatorType_Pulse; }
  void tick() override;

  // Set by the audio panel while the pulse is to be recorded.
  bool pulse = false;
};

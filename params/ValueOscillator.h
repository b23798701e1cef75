#pragma once
#include "params/Oscillator.h"

#include <vector>

// Records the recent values of its Parameter (an audio level) for plotting.
class ValueOscillator : public Oscillator {
public:
  explicit ValueOscillator(std::shared_ptr<Parameter> parameter);

  OscillatorType type() override { return OscillatorType_Value; }
  void tick() override;

  bool recording = true;
  float lastValue = 0.0f;
  float maxSamples = 400.0f;
  std::vector<float> samples;
};

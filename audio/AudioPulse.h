#pragma once
#include "params/Parameter.h"

#include <deque>
#include <memory>

// Tracks the level of one signal (the loudness) against its recent range. The tracking
// values belong to the audio thread; the main thread touches only `release` and `signal`.
class AudioPulse {
public:
  explicit AudioPulse(std::shared_ptr<Parameter> signal);

  // Feeds one value with the smoothing factor r (0 follows at once) and returns the new
  // level: where the recent mean sits between the history's minimum and maximum, 0..1.
  float update(float x, float r);

  float minimum = 0.0f;
  float maximum = 0.0f;
  float raw = 0.0f;
  float average = 0.0f;
  float smoothed = 0.0f;
  float level = 0.0f;
  std::shared_ptr<Parameter> release;
  std::shared_ptr<Parameter> signal;
  std::deque<double> recent;
  double recentSum = 0.0;
  std::deque<double> history;
  size_t historyCapacity = 800;

  static constexpr size_t recentCapacity = 2;
};

/*
 * Runs each value through a smoothing filter, a short mean and a sliding minimum and maximum, and
 * turns these into a level. State carries over between calls, so values must come in time order.
 */
#include "audio/AudioPulse.h"

#include <algorithm>
#include <cmath>

AudioPulse::AudioPulse(std::shared_ptr<Parameter> signal)
    : release(std::make_shared<Parameter>("Release", 0.6f, 0.0f, 1.0f)), signal(std::move(signal)) {}

float AudioPulse::update(float x, float r) {
  // A NaN or infinity would stay in smoothed and recentSum for good, so it counts as 0.
  if (!std::isfinite(x)) x = 0.0f;
  raw = x;
  // With r 0.6, smoothed 0.5 and x 1 this gives 0.3 + 0.4 = 0.7.
  smoothed = smoothed * r + (1.0f - r) * x;

  recent.push_back(smoothed);
  recentSum += smoothed;
  if (recent.size() > recentCapacity) {
    recentSum -= recent.front();
    recent.pop_front();
  }
  average = static_cast<float>(recentSum / static_cast<double>(recent.size()));

  history.push_back(smoothed);
  if (history.size() > historyCapacity) history.pop_front();
  auto [low, high] = std::minmax_element(history.begin(), history.end());
  minimum = static_cast<float>(*low);
  maximum = static_cast<float>(*high);

  // The mean is measured from the minimum, so the level spans the recent range and stays in 0..1.
  level = maximum > minimum ? std::clamp((average - minimum) / (maximum - minimum), 0.0f, 1.0f) : 0.0f;
  return level;
}

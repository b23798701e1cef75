/*
 * Smooths a series against its own past, with separate state per mode: output for the exponential
 * fall, history for the moving average, peak for the peak hold. Each call then scales, clamps and
 * stores the result as output.
 */
#include "audio/AudioSmoother.h"

#include "audio/AudioAnalysis.h"

#include <algorithm>

AudioSmoother::AudioSmoother(std::vector<float> initial) : output(std::move(initial)) {}

const std::vector<float> &AudioSmoother::process(const std::vector<float> &input, int mode, float release,
                                                 float scale, size_t historyLength, float low, float high) {
  size_t n = input.size();
  std::vector<float> result(n, 0.0f);
  switch (std::clamp(mode, 0, 3)) {
  case SmoothingModeExponential:
    // The first frame has nothing to fall from and gives zeros.
    if (output.size() == n)
      for (size_t i = 0; i < n; i++) result[i] = input[i] > output[i] ? input[i] : output[i] * release;
    break;
  case SmoothingModeMovingAverage: {
    history.push_back(input);
    while (history.size() > std::max<size_t>(historyLength, 1)) history.pop_front();
    size_t entries = 0;
    // Entries of another length, left from before the input changed size, are passed over. The
    // input just pushed matches, so entries is at least 1.
    for (const auto &entry : history) {
      if (entry.size() != n) continue;
      for (size_t i = 0; i < n; i++) result[i] += entry[i];
      entries++;
    }
    for (auto &value : result) value /= static_cast<float>(entries);
    break;
  }
  case SmoothingModeNone:
    result = input;
    break;
  case SmoothingModePeakHold:
    if (peak.size() != n) peak = input;
    // peak is kept before scale and clamp, so neither affects how it falls.
    for (size_t i = 0; i < n; i++) peak[i] = input[i] > peak[i] ? input[i] : peak[i] * release;
    result = peak;
    break;
  }
  for (auto &value : result) value = std::clamp(value * scale, low, high);
  output = std::move(result);
  return output;
}

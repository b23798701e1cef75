#pragma once
#include <cstddef>
#include <deque>
#include <vector>

// Smooths one series of analysis values (spectrum, mel bands or waveform) frame by frame in
// one of the smoothing modes, then scales and clamps it. Audio thread only.
class AudioSmoother {
public:
  explicit AudioSmoother(std::vector<float> initial = {});

  // Smooths, multiplies by scale and clamps to low..high; the result is kept as the
  // previous output of the next call. A mode outside the known ones is clamped into range.
  const std::vector<float> &process(const std::vector<float> &input, int mode, float release, float scale,
                                    size_t historyLength, float low, float high);
  // Takes the values as the output without smoothing.
  void assign(const std::vector<float> &values) { output = values; }
  const std::vector<float> &values() const { return output; }

private:
  std::vector<float> output;
  std::deque<std::vector<float>> history;
  std::vector<float> peak;
};

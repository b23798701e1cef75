/*
 * Computes test signals from formulas alone, so equal arguments give equal samples.
 */
#include "support/AudioSignals.h"

#include <cmath>

std::vector<float> sineWave(double frequency, double sampleRate, size_t count, float amplitude) {
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; i++)
    samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate));
  return samples;
}

std::vector<float> clickTrack(double bpm, double sampleRate, double seconds) {
  auto count = static_cast<size_t>(seconds * sampleRate);
  std::vector<float> samples(count, 0.0f);
  // Kept fractional so rounding errors don't add up: 130 bpm at 44100 Hz gives about 20353.85
  // samples a beat, and only each click's own start is rounded.
  double period = 60.0 / bpm * sampleRate;
  auto clickLength = static_cast<size_t>(0.01 * sampleRate);
  for (double start = 0.0; start < static_cast<double>(count); start += period) {
    auto first = static_cast<size_t>(std::llround(start));
    // The second condition cuts off a click that runs past the end of the buffer.
    for (size_t i = 0; i < clickLength && first + i < count; i++) {
      double t = static_cast<double>(i) / sampleRate;
      samples[first + i] = static_cast<float>(0.8 * std::exp(-t * 400.0) * std::sin(2.0 * M_PI * 1500.0 * t));
    }
  }
  return samples;
}

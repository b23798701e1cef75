// Time of analysing one 512-sample buffer (features, smoothing, loudness and the beat detector
// in Auto mode) relative to the buffer's duration at 44.1 kHz, over a minute of a drum-like
// signal. The analysis runs on the audio thread and must stay far below 1.
#include "BenchRun.h"
#include "audio/AudioSource.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

class BenchAudioSource : public AudioSource {
public:
  AudioSourceType type() override { return AudioSourceTypeMicrophone; }
  void setup() override { active = true; }
  void teardown() override { active = false; }
};

// A decaying low thump every half second over a steady hum and a little noise.
std::vector<float> drumSignal(size_t count) {
  std::vector<float> samples(count);
  uint32_t state = 12345;
  for (size_t i = 0; i < count; i++) {
    double t = static_cast<double>(i) / 44100.0, beat = std::fmod(t, 0.5);
    state = state * 1664525u + 1013904223u;
    double noise = (static_cast<double>(state >> 8) / 8388608.0 - 1.0) * 0.02;
    samples[i] = static_cast<float>(0.7 * std::exp(-beat * 12.0) * std::sin(2.0 * M_PI * 60.0 * beat) +
                                    0.1 * std::sin(2.0 * M_PI * 220.0 * t) + noise);
  }
  return samples;
}

} // namespace

int main() {
  BenchRun run;
  const size_t frames = 512, buffers = run.amount<size_t>(44100 * 60 / frames, 8);
  auto signal = drumSignal(frames * buffers);
  BenchAudioSource source;
  ofSoundBuffer buffer;
  buffer.allocate(frames, 1);

  // The beat detector's status lines would only disturb the timing.
  std::ostringstream discard;
  auto *previous = std::cout.rdbuf(discard.rdbuf());
  auto start = std::chrono::steady_clock::now();
  for (size_t b = 0; b < buffers; b++) {
    std::copy_n(signal.begin() + static_cast<std::ptrdiff_t>(b * frames), frames, buffer.getBuffer().begin());
    source.processSoundBuffer(buffer);
    if (b % 4 == 0) source.syncAnalysis();  // about once per displayed frame
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout.rdbuf(previous);

  double perBuffer = seconds / static_cast<double>(buffers), duration = frames / 44100.0;
  run.figure("audio analysis ratio=%.4f\n", perBuffer / duration);
  return 0;
}

#pragma once
#include "audio/BeatTracker.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// What one call of the beat detector reports.
struct BeatEstimate {
  float bpm = 120.0f;
  bool beat = false;
};

// Feeds 512-sample hops to a beat tracker and turns the spacing of successive beats into a
// smoothed tempo. All state, the hop count and the tempo history included, is this
// detector's own. Runs on one audio thread; not thread-safe.
class BeatDetector {
public:
  // Hops are always 512 samples whatever the first argument says; the hop time follows the
  // sample rate, so any rate gives the right tempo.
  BeatDetector(size_t hopSize, float sampleRate);
  BeatDetector(BeatDetector &&) = default;
  BeatDetector &operator=(BeatDetector &&) = default;

  BeatEstimate processAudio(const std::vector<float> &samples);
  float sampleRate() const { return rate; }

  static constexpr size_t hop = 512;
  static constexpr size_t tempoHistoryCapacity = 8;
  static constexpr int32_t statusInterval = 430;

private:
  std::unique_ptr<BeatTracker> tracker;
  float bpm = 120.0f;
  bool beat = false;
  std::vector<float> frameBuffer;
  size_t fill = 0;
  float rate;
  float hopSeconds;
  int32_t hopCounter = 0;
  int32_t lastBeatHop = -1;
  int32_t statusCounter = 0;
  std::deque<float> tempoHistory;
  std::vector<double> block;
};

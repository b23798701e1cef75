/*
 * Collects samples into windows of two hops that overlap by half, feeds them to the tracker and
 * derives the tempo from the spacing of its beats. Time is counted in processed windows, not read
 * from a clock, so gaps in the input must be filled by the caller.
 */
#include "audio/BeatDetector.h"

#include "core/Formatting.h"

#include <algorithm>

BeatDetector::BeatDetector(size_t /*hopSize*/, float sampleRate)
    : tracker(std::make_unique<BeatTracker>(static_cast<int32_t>(hop), sampleRate)), frameBuffer(2 * hop, 0.0f),
      rate(sampleRate), hopSeconds(static_cast<float>(hop) / sampleRate), block(2 * hop, 0.0) {
  // Prime the tracker so that its first beat prediction is already behind it.
  for (int i = 0; i < 10; i++) tracker->processFrame(block.data());
}

BeatEstimate BeatDetector::processAudio(const std::vector<float> &samples) {
  // Samples beyond the free room are not taken; after the first window that room is one hop.
  size_t room = frameBuffer.size() - fill;
  size_t count = std::min(samples.size(), room);
  std::copy_n(samples.begin(), count, frameBuffer.begin() + static_cast<std::ptrdiff_t>(fill));
  fill += count;
  if (fill < frameBuffer.size()) return {bpm, beat};

  std::copy(frameBuffer.begin(), frameBuffer.end(), block.begin());
  tracker->processFrame(block.data());
  // The newer half becomes the older half of the next window.
  std::copy(frameBuffer.begin() + hop, frameBuffer.end(), frameBuffer.begin());
  fill = hop;

  bool beatNow = tracker->beatInLastFrame();
  auto trackerTempo = static_cast<float>(tracker->tempoEstimate());
  float value = bpm;
  if (beatNow) {
    // The first beat has no predecessor and only sets lastBeatHop.
    if (lastBeatHop >= 0) {
      // With hopSeconds at 0.01, beats 50 hops apart give 120 bpm.
      float candidate = 60.0f / (static_cast<float>(hopCounter - lastBeatHop) * hopSeconds);
      if (candidate >= 40.0f && candidate <= 200.0f) {
        tempoHistory.push_back(candidate);
        if (tempoHistory.size() > tempoHistoryCapacity) tempoHistory.pop_front();
        // The newest spacing counts most: weights 1, 1.5 ... from the oldest on.
        float sum = 0.0f, weights = 0.0f;
        // A history of 100 then 120 gives (100 + 180) / 2.5 = 112.
        for (size_t k = 0; k < tempoHistory.size(); k++) {
          float w = 1.0f + 0.5f * static_cast<float>(k);
          sum += tempoHistory[k] * w;
          weights += w;
        }
        value = sum / weights;
      }
    }
    lastBeatHop = hopCounter;
  }

  statusCounter++;
  if (statusCounter % statusInterval == 0)
    logDebug("[BPM Status] Current: %g BPM, BTrack: %g BPM, Beats detected: %s", value, trackerTempo,
             lastBeatHop >= 0 ? "Yes" : "No");
  hopCounter++;
  bpm = value;
  beat = beatNow;
  return {bpm, beat};
}

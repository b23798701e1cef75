/*
 * Derives a tempo from taps: startTime stands for the first tap, and each further one divides the
 * time since then by the intervals so far.
 */
#include "audio/BPM.h"

#include "core/Formatting.h"

#include <algorithm>
#include <chrono>

BPM::BPM(Clock clockSource) : clock(std::move(clockSource)) {
  if (!clock) {
    auto origin = std::chrono::steady_clock::now();
    clock = [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); };
  }
  // The clock must be set by now, since calling an empty std::function throws.
  lastTapTime = now();
  startTime = lastTapTime;
  startFresh();
}

void BPM::startFresh() {
  logDebug("BPM::startFresh");
  tapCount = 1;
  startTime = now();
}

void BPM::tap() {
  auto tapTime = static_cast<float>(now());
  auto gap = static_cast<float>(tapTime - lastTapTime);
  lastTapTime = tapTime;
  if (gap > restartGap) {
    startFresh();
  } else {
    // Taps 0.5 s and 1.0 s after startTime give 0.5 / 1 and 1.0 / 2, both 120 bpm.
    period = static_cast<float>((now() - startTime) / tapCount);
    bpm = 60.0f / period;
    tapCount++;
  }
  logDebug("BPM %i %f", tapCount, bpm);
}

void BPM::setBpm(float value) {
  bpm = value;
  period = 60.0f / value;
}

void BPM::update() {
  auto elapsed = static_cast<float>(now() - startTime);
  if (elapsed < 1.0f) logDebug("lerpSpeed: %f", std::clamp(elapsed, 0.0f, 1.0f));
}

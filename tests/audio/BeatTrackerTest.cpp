#include "audio/BeatTracker.h"
#include "support/AudioSignals.h"

#include <gtest/gtest.h>

namespace {

void feed(BeatTracker &tracker, const std::vector<float> &samples) {
  std::vector<double> hop(512);
  for (size_t offset = 0; offset + 512 <= samples.size(); offset += 512) {
    for (size_t i = 0; i < 512; i++) hop[i] = samples[offset + i];
    tracker.processFrame(hop.data());
  }
}

TEST(BeatTracker, FirstBeatComesAfterTheFirstPredictionAndTempoStartsAt120) {
  BeatTracker tracker(512);
  std::vector<double> zeros(512, 0.0);
  bool beat = false;
  for (int i = 0; i < 9; i++) {
    tracker.processFrame(zeros.data());
    beat = beat || tracker.beatInLastFrame();
  }
  EXPECT_FALSE(beat);  // no prediction before the tenth hop
  EXPECT_DOUBLE_EQ(tracker.tempoEstimate(), 120.0);
}

TEST(BeatTracker, RecoversAfterAHistoryWithoutOnsets) {
  // Over ten seconds of silence the seeded history runs out and every tempo candidate loses
  // its evidence; the clicks that follow must still move the estimate to their tempo.
  BeatTracker tracker(512);
  feed(tracker, std::vector<float>(44100 * 10, 0.0f));
  feed(tracker, clickTrack(150, 44100, 20.0));
  EXPECT_NEAR(tracker.tempoEstimate(), 150.0, 3.0);
}

} // namespace

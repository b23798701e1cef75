// Tempo and beats of generated click tracks, fed in 512-sample chunks as the audio sources do.
#include "audio/BeatDetector.h"
#include "support/AudioSignals.h"
#include "support/VerboseLog.h"

#include <gtest/gtest.h>

namespace {

struct Detection {
  float bpm = 0.0f;
  std::vector<double> beatSeconds;  // when each reported beat's hop was analysed
};

Detection detect(BeatDetector &detector, const std::vector<float> &samples, double sampleRate) {
  Detection run;
  std::vector<float> chunk(512);
  for (size_t offset = 0; offset + 512 <= samples.size(); offset += 512) {
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(offset), 512, chunk.begin());
    BeatEstimate estimate = detector.processAudio(chunk);
    if (estimate.beat) run.beatSeconds.push_back(static_cast<double>(offset) / sampleRate);
    run.bpm = estimate.bpm;
  }
  return run;
}

struct TempoCase {
  double bpm;
  double sampleRate;
  double expected;   // 174 lies above the tracker's 80..160 and comes out at half, 87
  double tolerance;
};

class BeatDetectorTempo : public testing::TestWithParam<TempoCase> {};

TEST_P(BeatDetectorTempo, ClickTrackGivesItsTempoWithBeatsOnePeriodApart) {
  auto [bpm, rate, expected, tolerance] = GetParam();
  BeatDetector detector(512, static_cast<float>(rate));
  testing::internal::CaptureStdout();
  Detection run = detect(detector, clickTrack(bpm, rate, 30.0), rate);
  testing::internal::GetCapturedStdout();

  EXPECT_NEAR(run.bpm, expected, tolerance);
  ASSERT_GT(run.beatSeconds.size(), 20u);
  // Over the last ten beats the spacing is one period, give or take a hop.
  double period = 60.0 / expected, hop = 512.0 / rate;
  for (size_t i = run.beatSeconds.size() - 10; i < run.beatSeconds.size(); i++)
    EXPECT_NEAR(run.beatSeconds[i] - run.beatSeconds[i - 1], period, hop * 1.5) << "beat " << i;
}

INSTANTIATE_TEST_SUITE_P(ClickTracks, BeatDetectorTempo,
                         testing::Values(TempoCase{120, 44100, 120, 1}, TempoCase{90, 44100, 90, 1},
                                         TempoCase{174, 44100, 87, 2}, TempoCase{120, 48000, 120, 1},
                                         TempoCase{90, 48000, 90, 1}, TempoCase{174, 48000, 87, 2}));

TEST(BeatDetector, FirstChunkOnlyFillsTheBufferAndAnOversizedCallRunsOneHop) {
  VerboseLog verbose;
  BeatDetector detector(512, 44100.0f);
  BeatEstimate first = detector.processAudio(std::vector<float>(512, 0.5f));
  EXPECT_EQ(first.bpm, 120.0f);
  EXPECT_FALSE(first.beat);

  // 1500 samples into an empty detector run exactly one hop (476 are lost, 512 kept), so
  // the status line of the 430th hop comes after 429 more chunks.
  BeatDetector other(512, 44100.0f);
  std::vector<float> silence(512, 0.0f);
  testing::internal::CaptureStdout();
  other.processAudio(std::vector<float>(1500, 0.1f));
  for (int i = 0; i < BeatDetector::statusInterval - 2; i++) other.processAudio(silence);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  other.processAudio(silence);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[BPM Status] Current: "), std::string::npos);
}

TEST(BeatDetector, StateBelongsToEachDetector) {
  VerboseLog verbose;
  // A second detector counts its own hops: its status line comes on its own 430th hop,
  // whatever the first detector processed before.
  BeatDetector busy(512, 44100.0f);
  testing::internal::CaptureStdout();
  Detection run = detect(busy, clickTrack(120, 44100, 7.0), 44100);
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(run.beatSeconds.empty());

  BeatDetector quiet(512, 44100.0f);
  std::vector<float> silence(512, 0.0f);
  quiet.processAudio(silence);  // only fills the buffer
  testing::internal::CaptureStdout();
  for (int i = 0; i < BeatDetector::statusInterval - 1; i++) quiet.processAudio(silence);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  quiet.processAudio(silence);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[BPM Status] Current: "), std::string::npos);
}

TEST(BeatDetector, ANormalLogShowsNoStatusLine) {
  BeatDetector detector(512, 44100.0f);
  std::vector<float> silence(512, 0.0f);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 2 * BeatDetector::statusInterval + 1; i++) detector.processAudio(silence);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace

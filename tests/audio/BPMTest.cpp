/*
 * Drives BPM with a clock moved by hand, so that the gaps between taps are exact, and compares the
 * tempo and the printed lines. Constructing a BPM already counts as the first tap, at 100 s on
 * that clock. The tests that expect text create a VerboseLog first, since without one the same
 * calls print nothing.
 */
#include "audio/BPM.h"
#include "support/VerboseLog.h"

#include <gtest/gtest.h>

namespace {

struct ManualClock {
  double seconds = 100.0;
  // The returned function points back at this object, so it must stay in place and outlive the BPM
  // that uses it.
  BPM::Clock clock() {
    return [this] { return seconds; };
  }
};

TEST(BPM, TapsSetTheMeanSpacingSinceTheRestart) {
  VerboseLog verbose;
  ManualClock time;
  testing::internal::CaptureStdout();
  BPM bpm(time.clock());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BPM::startFresh\n");
  EXPECT_EQ(bpm.tapCount, 1);
  EXPECT_EQ(bpm.bpm, 60.0f);

  // Taps half a second apart from the restart: 120 bpm, the count rising.
  testing::internal::CaptureStdout();
  // The tempo comes from the time since the restart over the number of intervals: 1.5 s for 3
  // after the last tap, or 0.5 s each.
  for (int i = 0; i < 3; i++) {
    time.seconds += 0.5;
    bpm.tap();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BPM 2 120.000000\nBPM 3 120.000000\nBPM 4 120.000000\n");

  // Exactly four seconds does not restart; 4.5 does and keeps the tempo.
  testing::internal::CaptureStdout();
  time.seconds += 4.0;
  bpm.tap();
  EXPECT_EQ(bpm.tapCount, 5);
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  time.seconds += 4.5;
  bpm.tap();
  // The tempo kept here is that of the fifth tap: 5.5 s over 4 intervals, about 43.6.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BPM::startFresh\nBPM 1 " + std::to_string(bpm.bpm) + "\n");
  EXPECT_EQ(bpm.startTime, time.seconds);
}

TEST(BPM, SetBpmThenARestartingTapPrintsTheSetTempo) {
  VerboseLog verbose;
  ManualClock time;
  testing::internal::CaptureStdout();
  BPM bpm(time.clock());
  bpm.setBpm(90.0f);
  EXPECT_FLOAT_EQ(bpm.period, 60.0f / 90.0f);
  time.seconds += 10.0;
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  bpm.tap();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BPM::startFresh\nBPM 1 90.000000\n");
}

TEST(BPM, StartFreshMeasuresFromTheRestartButTestsTheGapFromTheLastTap) {
  VerboseLog verbose;
  ManualClock time;
  testing::internal::CaptureStdout();
  BPM bpm(time.clock());
  time.seconds += 3.0;
  bpm.startFresh();
  time.seconds += 2.0;  // 5 s after the last tap: a restart, not a tempo of 2 s
  bpm.tap();
  EXPECT_EQ(bpm.tapCount, 1);
  time.seconds += 1.0;
  bpm.tap();
  EXPECT_FLOAT_EQ(bpm.bpm, 60.0f);
  testing::internal::GetCapturedStdout();
}

TEST(BPM, UpdateReportsTheEasingDuringTheFirstSecond) {
  VerboseLog verbose;
  ManualClock time;
  testing::internal::CaptureStdout();
  BPM bpm(time.clock());
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  time.seconds += 0.25;
  bpm.update();
  // This is 1.5 s after the start, past the easing, so the update adds no second line.
  time.seconds += 1.25;
  bpm.update();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "lerpSpeed: 0.250000\n");
}

TEST(BPM, ANormalLogShowsNoneOfTheTempoLines) {
  ManualClock time;
  testing::internal::CaptureStdout();
  BPM bpm(time.clock());
  bpm.tap();
  time.seconds += 0.25;
  bpm.update();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(BPM, DefaultClockCountsFromConstruction) {
  testing::internal::CaptureStdout();
  BPM bpm;
  testing::internal::GetCapturedStdout();
  // The default clock starts near zero rather than at a time of day.
  EXPECT_LT(bpm.startTime, 1.0);
}

} // namespace

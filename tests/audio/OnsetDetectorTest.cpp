#include "audio/OnsetDetector.h"
#include "support/AudioSignals.h"

#include <gtest/gtest.h>

namespace {

std::vector<double> hopsOf(OnsetDetector &detector, const std::vector<float> &samples) {
  std::vector<double> values, hop(512);
  for (size_t offset = 0; offset + 512 <= samples.size(); offset += 512) {
    for (size_t i = 0; i < 512; i++) hop[i] = samples[offset + i];
    values.push_back(detector.processHop(hop.data()));
  }
  return values;
}

TEST(OnsetDetector, SilenceGivesZero) {
  OnsetDetector detector(512, 1024);
  for (double value : hopsOf(detector, std::vector<float>(512 * 8, 0.0f))) EXPECT_EQ(value, 0.0);
}

TEST(OnsetDetector, SteadyToneRisesAtItsStartAndSettles) {
  // 1 kHz, a whole number of cycles per hop would also keep the phase steady; this one
  // does not need to, the phase prediction absorbs the advance.
  OnsetDetector detector(512, 1024);
  std::vector<float> signal(512 * 4, 0.0f);
  auto tone = sineWave(1000.0, 44100, 512 * 12, 0.5f);
  signal.insert(signal.end(), tone.begin(), tone.end());
  auto values = hopsOf(detector, signal);
  EXPECT_EQ(values[3], 0.0);
  double onset = std::max(values[4], values[5]);
  EXPECT_GT(onset, 10.0);
  for (size_t i = 10; i < values.size(); i++) EXPECT_LT(values[i], onset * 0.01) << "hop " << i;
}

TEST(OnsetDetector, StepUpInLevelIsAnOnset) {
  OnsetDetector detector(512, 1024);
  std::vector<float> signal = sineWave(440.0, 44100, 512 * 6, 0.05f);
  auto loud = sineWave(440.0, 44100, 512 * 12, 0.8f);
  signal.insert(signal.end(), loud.begin() + 512 * 6, loud.end());  // same phase, louder
  auto values = hopsOf(detector, signal);
  EXPECT_GT(std::max(values[6], values[7]), values[5] * 20.0);
}

TEST(OnsetDetector, SamplesOfTwoCallsShareOneFrameEarlierFirst) {
  // An impulse late in the first call sits at the frame's faint end (window near 0); in the
  // second call it has moved to the frame's first half near the centre, so its magnitude
  // rises although the second call's own samples are silent.
  OnsetDetector detector(512, 1024);
  std::vector<double> impulse(512, 0.0), silence(512, 0.0);
  impulse[500] = 1.0;
  detector.processHop(impulse.data());
  EXPECT_GT(detector.processHop(silence.data()), 0.0);
  // Reconfiguring forgets the frame and the histories.
  detector.configure(512, 1024);
  EXPECT_EQ(detector.processHop(silence.data()), 0.0);
}

} // namespace

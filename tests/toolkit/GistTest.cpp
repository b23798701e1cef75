/*
 * Feeds sine tones and silence to Gist in frames of 512 samples and checks the spectrum, the RMS
 * and the mel bands. Each processAudioFrame call replaces the results read after it.
 */
#include "Gist.h"
#include "support/AudioSignals.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

TEST(Gist, SinePeaksInItsBinWithRmsOfAFullScaleSine) {
  Gist<float> gist(512, 44100);
  // Bin k sits at k x 44100 / 512 Hz.
  for (int bin : {5, 40, 200}) {
    // Bin 40 is 3445.3 Hz, exactly 40 cycles in the frame, so the peak falls on one bin.
    gist.processAudioFrame(sineWave(bin * 44100.0 / 512.0, 44100, 512));
    const auto &spectrum = gist.getMagnitudeSpectrum();
    ASSERT_EQ(spectrum.size(), 256u);
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), bin);
    // A full-scale sine has an RMS of 1 / √2.
    EXPECT_NEAR(gist.rootMeanSquare(), 0.7071, 0.001);
  }
}

TEST(Gist, MelBandsFollowTheToneUpwardAndSilenceGivesZeros) {
  Gist<float> gist(512, 44100);
  // Returns the index of the strongest of the 13 bands.
  auto loudestBand = [&](double hz) {
    gist.processAudioFrame(sineWave(hz, 44100, 512));
    const auto &mel = gist.getMelFrequencySpectrum();
    EXPECT_EQ(mel.size(), 13u);
    return std::max_element(mel.begin(), mel.end()) - mel.begin();
  };
  auto low = loudestBand(200), mid = loudestBand(2000), high = loudestBand(12000);
  EXPECT_LT(low, mid);
  EXPECT_LT(mid, high);

  gist.processAudioFrame(std::vector<float>(512, 0.0f));
  EXPECT_EQ(gist.rootMeanSquare(), 0.0f);
  for (float band : gist.getMelFrequencySpectrum()) EXPECT_EQ(band, 0.0f);
}

TEST(Gist, SamplingFrequencyMovesTheBins) {
  Gist<float> gist(512, 44100);
  gist.setSamplingFrequency(48000);
  // 30 x 48000 / 512 = 2812.5 Hz, which is 30 cycles in the frame.
  gist.processAudioFrame(sineWave(30 * 48000.0 / 512.0, 48000, 512));
  const auto &spectrum = gist.getMagnitudeSpectrum();
  EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 30);
}

/*
 * Feeds synthetic buffers to an AudioSource through processSoundBuffer and compares the analysis
 * with values worked out from the input. Results are read after syncAnalysis, which moves what the
 * buffers produced into source.analysis, so the usual order is settings, buffer, sync,
 * expectations. Every test but the last plays both the audio and the main side on one thread; the
 * last splits them over two to exercise the sharing itself.
 */
#include "audio/AudioSource.h"
#include "support/AudioSignals.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The smallest concrete source: setup and teardown just flip the flag, so no device is opened and
// buffers arrive when a test passes them in.
class TestAudioSource : public AudioSource {
public:
  AudioSourceType type() override { return AudioSourceTypeMicrophone; }
  void setup() override { active = true; }
  void teardown() override { active = false; }
};

// allocate counts frames, so the sample count is divided by the channels: 1024 samples on 2
// channels make 512 frames. Pass a multiple of the channel count, since the division rounds down.
ofSoundBuffer bufferOf(const std::vector<float> &samples, size_t channels = 1, size_t rate = 44100) {
  ofSoundBuffer buffer;
  buffer.allocate(samples.size() / channels, channels);
  buffer.getBuffer() = samples;
  buffer.setSampleRate(rate);
  return buffer;
}

std::vector<float> interleave(const std::vector<float> &left, const std::vector<float> &right) {
  std::vector<float> out;
  for (size_t i = 0; i < left.size(); i++) {
    out.push_back(left[i]);
    out.push_back(right[i]);
  }
  return out;
}

size_t peakBin(const std::vector<float> &values) {
  return static_cast<size_t>(std::max_element(values.begin(), values.end()) - values.begin());
}

TEST(AudioSource, CutsWhole512SampleFramesAndDropsTheRest) {
  TestAudioSource source;
  source.analysis.smoothingMode = SmoothingModeNone;
  // 300 samples do not fill a frame, so nothing is analysed. They are not kept for the next call
  // either: the frames below start at that buffer's own first sample.
  source.processSoundBuffer(bufferOf(std::vector<float>(300, 0.5f)));
  source.syncAnalysis();
  EXPECT_TRUE(source.analysis.spectrum.empty());

  // 1100 samples: frames 0..511 and 512..1023; the last 76 are dropped. The waveform holds
  // the pairwise means of the second frame.
  std::vector<float> samples(1100);
  // The second frame is a seven-step sawtooth, so neighbouring pair means differ and a shift would
  // show: samples 512 and 513 are 0.01 and 0.02, which makes waveform[0] 0.015. The tail of -0.9
  // would stand out if it were analysed.
  for (size_t i = 0; i < samples.size(); i++) samples[i] = i < 512 ? 0.5f : (i < 1024 ? 0.01f * (i % 7) : -0.9f);
  source.processSoundBuffer(bufferOf(samples));
  source.syncAnalysis();
  ASSERT_EQ(source.analysis.waveform.size(), 256u);
  for (size_t i = 0; i < 256; i++)
    EXPECT_FLOAT_EQ(source.analysis.waveform[i], (samples[512 + 2 * i] + samples[513 + 2 * i]) * 0.5f);
  // After two frames the smoothed waveform is still the first frame's plain copy.
  ASSERT_EQ(source.analysis.smoothedWaveform.size(), 256u);
  EXPECT_FLOAT_EQ(source.analysis.smoothedWaveform[0], 0.5f);
}

TEST(AudioSource, StereoIsMixedToMonoBeforeAnalysis) {
  // A tone on the left and silence on the right: one mono frame whose spectrum peaks in
  // the tone's bin, whose waveform is half the left channel.
  TestAudioSource source;
  source.analysis.smoothingMode = SmoothingModeNone;
  auto left = sineWave(20 * 44100.0 / 512.0, 44100, 512, 0.004f);
  source.processSoundBuffer(bufferOf(interleave(left, std::vector<float>(512, 0.0f)), 2));
  source.syncAnalysis();
  ASSERT_EQ(source.analysis.magnitudeSpectrum.size(), 256u);
  EXPECT_EQ(peakBin(source.analysis.magnitudeSpectrum), 20u);
  // Mixing with silence halves the amplitude: 0.004 * 128 * 0.5 = 0.256. Adding the channels
  // without averaging would give 0.512, far outside the tolerance.
  EXPECT_NEAR(source.analysis.spectrum[20], 0.004f * 128 * 0.5f, 0.01f);
}

struct RateCase {
  double bpm;
  size_t rate;
  size_t channels;
};

class AudioSourceTempo : public testing::TestWithParam<RateCase> {};

TEST_P(AudioSourceTempo, DetectedTempoFollowsTheBuffersSampleRate) {
  auto [bpm, rate, channels] = GetParam();
  TestAudioSource source;
  // A soft hum under the clicks keeps every buffer above the silence gate, as music does.
  auto mono = clickTrack(bpm, static_cast<double>(rate), 25.0);
  auto hum = sineWave(110.0, static_cast<double>(rate), mono.size(), 0.01f);
  for (size_t i = 0; i < mono.size(); i++) mono[i] += hum[i];
  testing::internal::CaptureStdout();
  // Chunks of exactly one frame lose nothing. A length that is no multiple of 512 would drop its
  // remainder at each call and so shorten the time between clicks.
  for (size_t offset = 0; offset + 512 <= mono.size(); offset += 512) {
    std::vector<float> chunk(mono.begin() + static_cast<std::ptrdiff_t>(offset),
                             mono.begin() + static_cast<std::ptrdiff_t>(offset + 512));
    source.processSoundBuffer(channels == 2 ? bufferOf(interleave(chunk, chunk), 2, rate) : bufferOf(chunk, 1, rate));
  }
  testing::internal::GetCapturedStdout();
  source.syncAnalysis();
  // A detector that took 48000 Hz audio for 44100 Hz would report 120 * 44100 / 48000 = 110.25,
  // well outside the tolerance of 1.
  EXPECT_NEAR(source.detectedBpm, bpm, 1.0);
  EXPECT_GT(source.lastBeatTime.time_since_epoch().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioSourceTempo,
                         testing::Values(RateCase{120, 44100, 1}, RateCase{120, 48000, 2}, RateCase{90, 44100, 2},
                                         RateCase{90, 48000, 1}));

TEST(AudioSource, ManualModeAndStoppedBeatLeaveTheDetectorAlone) {
  // The first pass turns detection off by manual mode, the second by stopping the beat; each
  // leaves the other setting at its default. The track runs at 90 so that a detector still at work
  // would move the tempo away from the initial 120.
  for (bool manual : {true, false}) {
    TestAudioSource source;
    if (manual) source.analysis.bpmMode = BpmModeManual;
    else source.analysis.beatRunning = false;
    auto track = clickTrack(90, 44100, 12.0);
    source.processSoundBuffer(bufferOf(track));
    source.syncAnalysis();
    EXPECT_EQ(source.detectedBpm, 120.0f);
    EXPECT_EQ(source.lastBeatTime.time_since_epoch().count(), 0);
  }
}

struct SmoothingCase {
  int mode;
  float factor;  // first frame's spectrum as a multiple of the magnitudes
};

class FirstFrameSmoothing : public testing::TestWithParam<SmoothingCase> {};

TEST_P(FirstFrameSmoothing, GivesTheMagnitudesTimesTheModesFactor) {
  auto [mode, factor] = GetParam();
  TestAudioSource source;
  source.analysis.smoothingMode = mode;
  // The small amplitude keeps the magnitudes at 0.003 * 128 = 0.384 or less, so the clamp to 1
  // cannot hide a wrong factor.
  source.processSoundBuffer(bufferOf(sineWave(3000.0, 44100, 512, 0.003f)));
  source.syncAnalysis();
  const auto &magnitudes = source.analysis.magnitudeSpectrum;
  ASSERT_EQ(source.analysis.spectrum.size(), 256u);
  // Without a real peak, all-zero magnitudes would satisfy every factor.
  ASSERT_GT(*std::max_element(magnitudes.begin(), magnitudes.end()), 0.1f);
  for (size_t i = 0; i < 256; i++)
    EXPECT_NEAR(source.analysis.spectrum[i], std::clamp(magnitudes[i] * factor, 0.0f, 1.0f), 1e-6) << "bin " << i;
}

// A mode outside 0..3 (only an edited configuration gives one) counts as the nearest mode.
INSTANTIATE_TEST_SUITE_P(Modes, FirstFrameSmoothing,
                         testing::Values(SmoothingCase{SmoothingModeExponential, 0.0f},
                                         SmoothingCase{SmoothingModeMovingAverage, 1.0f},
                                         SmoothingCase{SmoothingModeNone, 1.0f},
                                         SmoothingCase{SmoothingModePeakHold, 0.7f}, SmoothingCase{9, 0.7f},
                                         SmoothingCase{-4, 0.0f}));

TEST(AudioSource, ScaleAndReleaseReachTheAudioThreadThroughSync) {
  TestAudioSource source;
  source.analysis.smoothingMode = SmoothingModeNone;
  source.analysis.frequencyScale->setValue(0.5f);
  // This sync hands the scale to the side that processes buffers, so it comes before the buffer;
  // the second sync brings the result back.
  source.syncAnalysis();
  source.processSoundBuffer(bufferOf(sineWave(3000.0, 44100, 512, 0.003f)));
  source.syncAnalysis();
  size_t bin = peakBin(source.analysis.magnitudeSpectrum);
  EXPECT_NEAR(source.analysis.spectrum[bin], source.analysis.magnitudeSpectrum[bin] * 0.5f, 1e-6);
}

TEST(AudioSource, BandsAreMeansOfFiveFourAndFourMelBands) {
  TestAudioSource source;
  source.analysis.smoothingMode = SmoothingModeNone;
  // A mix of tones spread over the bands.
  auto a = sineWave(150, 44100, 512, 0.3f), b = sineWave(1800, 44100, 512, 0.2f), c = sineWave(9000, 44100, 512, 0.1f);
  std::vector<float> mix(512);
  for (size_t i = 0; i < 512; i++) mix[i] = a[i] + b[i] + c[i];
  source.processSoundBuffer(bufferOf(mix));
  source.syncAnalysis();
  const auto &bands = source.analysis.smoothedMelSpectrum;
  ASSERT_EQ(bands.size(), 13u);
  EXPECT_FLOAT_EQ(*std::max_element(bands.begin(), bands.end()), 1.0f);
  // The end index is excluded, so the ranges 0 to 5, 5 to 9 and 9 to 13 below use each of the 13
  // bands once.
  auto mean = [&](size_t from, size_t to) {
    float sum = 0.0f;
    for (size_t i = from; i < to; i++) sum += bands[i];
    return sum / static_cast<float>(to - from);
  };
  EXPECT_FLOAT_EQ(source.analysis.lows->value, mean(0, 5));
  EXPECT_FLOAT_EQ(source.analysis.mids->value, mean(5, 9));
  EXPECT_FLOAT_EQ(source.analysis.highs->value, mean(9, 13));
  EXPECT_EQ(source.analysis.lows->intValue, 0);
}

TEST(AudioSource, SilenceFreezesTheAnalysisAndZeroFramesGiveNoNaN) {
  TestAudioSource source;
  for (int i = 0; i < 4; i++) source.processSoundBuffer(bufferOf(sineWave(440, 44100, 512, 0.3f * (i + 1) / 4)));
  source.syncAnalysis();
  auto spectrum = source.analysis.spectrum;
  float lows = source.analysis.lows->value, loudness = source.analysis.loudness->value;
  // These are four whole frames, so the values below stay because the silence is skipped, not
  // because a frame was too short. The comparisons are exact: even a slight decay would fail.
  source.processSoundBuffer(bufferOf(std::vector<float>(2048, 0.0f)));
  source.syncAnalysis();
  EXPECT_EQ(source.analysis.spectrum, spectrum);
  EXPECT_EQ(source.analysis.lows->value, lows);
  EXPECT_EQ(source.analysis.loudness->value, loudness);

  // Zero frames that do reach the analysis (straight through analyzeFrame) stay finite.
  source.analyzeFrame(std::vector<float>(1024, 0.0f));
  // Scaling the bands of such a frame by their largest would be 0 / 0, a NaN, which would then
  // stay in any running average it entered.
  source.syncAnalysis();
  for (const auto *values : {&source.analysis.spectrum, &source.analysis.smoothedMelSpectrum,
                             &source.analysis.smoothedWaveform, &source.analysis.melSpectrum})
    for (float v : *values) EXPECT_TRUE(std::isfinite(v));
  for (const auto &p : source.analysis.audioParameters) EXPECT_TRUE(std::isfinite(p->value)) << p->name;
}

TEST(AudioSource, LoudnessStaysWithinZeroToOne) {
  TestAudioSource source;
  float lowest = 1.0f, highest = 0.0f;
  // A steady tone with a slight wobble, then louder and softer passages.
  for (int i = 0; i < 300; i++) {
    float amplitude = i < 100 ? 0.3f + 0.001f * (i % 3) : 0.05f + 0.6f * std::fabs(std::sin(i * 0.1f));
    source.processSoundBuffer(bufferOf(sineWave(440, 44100, 512, amplitude)));
    source.syncAnalysis();
    lowest = std::min(lowest, source.analysis.loudness->value);
    highest = std::max(highest, source.analysis.loudness->value);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_GT(highest, 0.5f);  // it does move
}

TEST(AudioSource, TapSeesEveryBufferIncludingSilentOnes) {
  TestAudioSource source;
  int calls = 0, frames = 0, channels = 0;
  float rate = 0.0f;
  // The frame count is per channel: 1024 samples on 2 channels arrive as 512. The callback runs
  // inside processSoundBuffer, so plain locals can be read right after the call.
  source.setAudioCallback([&](const float *, int f, int c, float r) {
    calls++;
    frames = f;
    channels = c;
    rate = r;
  });
  source.processSoundBuffer(bufferOf(std::vector<float>(1024, 0.0f), 2, 48000));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames, 512);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 48000.0f);
  source.clearAudioCallback();
  // This buffer is not silent, so the unchanged count comes from clearing the callback.
  source.processSoundBuffer(bufferOf(std::vector<float>(1024, 0.1f)));
  EXPECT_EQ(calls, 1);
}

TEST(AudioSource, ToggleStartsAndStops) {
  TestAudioSource source;
  source.toggle();
  EXPECT_TRUE(source.active);
  source.toggle();
  EXPECT_FALSE(source.active);
}

// Run under ThreadSanitizer by scripts/tsan.sh: an audio thread feeds buffers while the
// main thread takes the analysis, reads it and changes the settings.
TEST(AudioSourceThreads, ProducerFeedsWhileTheMainThreadReads) {
  TestAudioSource source;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    auto music = clickTrack(120, 44100, 3.0);
    auto tone = sineWave(440, 44100, music.size(), 0.2f);
    for (size_t i = 0; i < music.size(); i++) music[i] += tone[i];
    testing::internal::CaptureStdout();
    for (size_t offset = 0; offset + 1024 <= music.size(); offset += 1024)
      source.processSoundBuffer(bufferOf({music.begin() + static_cast<std::ptrdiff_t>(offset),
                                          music.begin() + static_cast<std::ptrdiff_t>(offset + 1024)}, 2));
    testing::internal::GetCapturedStdout();
    done = true;
  });
  // Summing every value read also checks it: one NaN or infinity would keep the sum from being
  // finite.
  float checksum = 0.0f;
  int round = 0;
  while (!done) {
    source.syncAnalysis();
    for (float v : source.analysis.spectrum) checksum += v;
    for (float v : source.analysis.smoothedWaveform) checksum += v;
    checksum += source.analysis.loudness->value + source.analysis.lows->value + source.detectedBpm;
    // The modes, scales and beat flag repeat after 4, 3 and 5 rounds, so up to 60 different
    // combinations meet the producer, depending on how many rounds fit.
    source.analysis.smoothingMode = round % 4;
    source.analysis.frequencyScale->setValue(1.0f + 0.1f * static_cast<float>(round % 3));
    source.analysis.beatRunning = round % 5 != 0;
    round++;
    std::this_thread::yield();
  }
  // After the join no buffer is in flight, so the last sync picks up the final frame even if the
  // loop never ran.
  producer.join();
  source.syncAnalysis();
  EXPECT_EQ(source.analysis.spectrum.size(), 256u);
  EXPECT_TRUE(std::isfinite(checksum));
}

} // namespace

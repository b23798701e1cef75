/*
 * Plays generated WAV files through a FileAudioSource whose stream is stopped, so that each
 * fillOutputBuffer call made by a test advances the position by a known amount. The returned
 * buffer shows what would be heard, and the tapped samples show what goes to the analysis, which
 * is how the tests tell the two paths apart.
 */
#include "audio/FileAudioSource.h"
#include "support/TempFolder.h"
#include "support/TestWav.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A source playing a generated track, its stream stopped so the test drives the callback.
class FileSource : public testing::Test {
protected:
  // setup starts the stream, which may already have played something, so the position is reset
  // only after the stop. The callback is installed last, when no audio thread can write the tapped
  // members. A failed ASSERT here leaves this helper, not the calling test.
  void play(const std::vector<float> &samples, int channels, int rate) {
    auto track = std::make_shared<AudioTrack>();
    track->path = writeTrack(samples, channels, rate);
    source.track = track;
    source.setup();
    ASSERT_TRUE(source.active);
    source.stream.stop();
    source.seek(0.0f);
    source.setAudioCallback([this](const float *s, int frames, int channels, float rate) {
      tapped.assign(s, s + frames * channels);
      tappedChannels = channels;
      tappedRate = rate;
    });
  }

  std::string writeTrack(const std::vector<float> &samples, int channels, int rate) {
    std::string path = folder.path() + "/track" + std::to_string(tracks++) + ".wav";
    writeWav(path, samples, channels, rate);
    return path;
  }

  // One output buffer of the given frames and channels.
  std::vector<float> fill(size_t frames, size_t channels) {
    ofSoundBuffer out;
    out.allocate(frames, channels);
    // Emptied first, so that an empty vector afterwards means the callback did not run.
    tapped.clear();
    source.fillOutputBuffer(out);
    return out.getBuffer();
  }

  TempFolder folder;
  int tracks = 0;
  FileAudioSource source;
  std::vector<float> tapped;
  int tappedChannels = 0;
  float tappedRate = 0.0f;
};

// Frame i of the ramp holds i / 2000, within the tolerances below after 16-bit rounding.
std::vector<float> ramp(size_t frames) {
  std::vector<float> samples(frames);
  // Neighbouring frames differ by 0.0005, more than the tolerance of 1e-4, so a value identifies
  // its frame. Beyond 2000 frames the ramp would leave the range of a sample.
  for (size_t i = 0; i < frames; i++) samples[i] = static_cast<float>(i) / 2000.0f;
  return samples;
}

TEST_F(FileSource, StereoPlaysTheMeanOnBothChannelsAndTheAnalysisIgnoresVolume) {
  std::vector<float> stereo;
  for (int i = 0; i < 2048; i++) stereo.insert(stereo.end(), {0.5f, -0.25f});
  play(stereo, 2, 44100);
  source.setVolume(0.5f);
  auto out = fill(512, 2);
  // The mean of 0.5 and -0.25 is 0.125, and the volume halves it; the tap below still gets 0.125.
  EXPECT_NEAR(out[0], 0.0625f, 1e-3);
  EXPECT_NEAR(out[1], 0.0625f, 1e-3);
  ASSERT_EQ(tapped.size(), 512u);
  EXPECT_EQ(tappedChannels, 1);
  EXPECT_NEAR(tapped[0], 0.125f, 1e-3);

  source.setVolume(0.0f);
  out = fill(512, 2);
  EXPECT_EQ(out, std::vector<float>(1024, 0.0f));
  EXPECT_NEAR(tapped[100], 0.125f, 1e-3) << "a muted track is analysed like a loud one";
}

TEST_F(FileSource, LoopsWithinOneBuffer) {
  play(ramp(1000), 1, 44100);
  // Playback starts at frame 900, so 100 frames remain before the end and the other 412 come from
  // the start, frames 0 to 411.
  source.seek(0.9f);
  auto out = fill(512, 1);
  EXPECT_NEAR(out[0], 900 / 2000.0f, 1e-4);
  EXPECT_NEAR(out[99], 999 / 2000.0f, 1e-4);
  EXPECT_NEAR(out[100], 0.0f, 1e-4);
  EXPECT_NEAR(out[511], 411 / 2000.0f, 1e-4);
  EXPECT_EQ(source.position, 412u);
}

TEST_F(FileSource, PauseSilencesAndHoldsThePositionResumeGoesOn) {
  play(ramp(1000), 1, 44100);
  fill(256, 1);
  source.pause();
  EXPECT_FALSE(source.analysis.beatRunning);
  EXPECT_EQ(fill(256, 1), std::vector<float>(256, 0.0f));
  EXPECT_TRUE(tapped.empty()) << "nothing reaches the analysis while paused";
  EXPECT_EQ(source.position, 256u);
  source.resume();
  EXPECT_TRUE(source.analysis.beatRunning);
  EXPECT_NEAR(fill(256, 1)[0], 256 / 2000.0f, 1e-4);
}

TEST_F(FileSource, SeekClampsAndPositionReadsBack) {
  play(ramp(1000), 1, 44100);
  struct Case {
    float seek;
    uint64_t position;
    float playback;
  };
  // Position 1000 is one past the last frame and reads back as 0, the place where playback goes
  // on. NaN needs its own case because it fails every comparison and would pass through a plain
  // clamp.
  for (Case c : {Case{0.25f, 250, 0.25f}, Case{1.2f, 1000, 0.0f}, Case{-0.5f, 0, 0.0f}, Case{NAN, 0, 0.0f}}) {
    source.seek(c.seek);
    EXPECT_EQ(source.position, c.position) << c.seek;
    EXPECT_FLOAT_EQ(source.playbackPosition(), c.playback) << c.seek;
  }
  source.seek(1.2f);
  EXPECT_NEAR(fill(4, 1)[1], 1 / 2000.0f, 1e-4) << "the end plays on from frame 0";
}

TEST_F(FileSource, PlaysAt48kHzAndReportsTheFilesRate) {
  EXPECT_FLOAT_EQ(source.sampleRate(), 44100.0f) << "nothing loaded yet";
  play(std::vector<float>(48000 * 2, 0.1f), 1, 48000);
  EXPECT_FLOAT_EQ(source.sampleRate(), 48000.0f);
  EXPECT_FLOAT_EQ(source.duration(), 2.0f);
  fill(512, 1);
  EXPECT_FLOAT_EQ(tappedRate, 48000.0f);
}

TEST_F(FileSource, TeardownThenSetupStartsAtFrameZero) {
  play(ramp(1000), 1, 44100);
  source.seek(0.5f);
  source.teardown();
  EXPECT_FALSE(source.active);
  EXPECT_EQ(source.position, 0u);
  source.setup();
  source.stream.stop();
  EXPECT_TRUE(source.active);
  // The restarted stream may play a little before it is stopped, so the exact position cannot be
  // expected here.
  EXPECT_LT(source.position, 1000u);
}

TEST_F(FileSource, ATrackThatCannotLoadLeavesTheSourceStopped) {
  for (const std::string &path : {folder.path() + "/missing.wav", folder.write("noise.wav", "not a sound file")}) {
    auto track = std::make_shared<AudioTrack>();
    track->path = path;
    testing::internal::CaptureStdout();
    source.setTrack(track);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to load audio file: " + path), std::string::npos);
    EXPECT_FALSE(source.active) << path;
    ofSoundBuffer out;
    out.allocate(64, 1);
    // Filled with ones so that the zeros below must have been written by the source.
    out.set(1.0f);
    source.fillOutputBuffer(out);
    EXPECT_EQ(out.getBuffer(), std::vector<float>(64, 0.0f));
  }
}

} // namespace

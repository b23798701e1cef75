#include "audio/SystemAudioSource.h"
#include "platform/linux/SystemAudioCapture.h"
#include "support/AudioSignals.h"
#include "support/PulseServer.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(SystemAudioSource, SavesItsTapSettings) {
  SystemAudioSource source;
  EXPECT_EQ(source.serialize(), (nlohmann::json{{"type", "system"}, {"globalTap", true}, {"targetPID", -1}}));
  source.load({{"targetPID", 42}});
  EXPECT_EQ(source.serialize(), (nlohmann::json{{"type", "system"}, {"globalTap", true}, {"targetPID", 42}}));
  source.load(nlohmann::json::array({1, 2}));
  EXPECT_EQ(source.targetPID, 42);
  EXPECT_THROW(source.load({{"globalTap", 1}}), nlohmann::json::type_error);
  EXPECT_THROW(source.load({{"targetPID", 1e12}}), nlohmann::json::out_of_range);
  EXPECT_EQ(source.targetPID, 42);
}

TEST(SystemAudioSource, HearsAClickTrackPlayedIntoTheOutput) {
  if (!PulseServer::installed()) GTEST_SKIP() << "pulseaudio or pacat is not installed";
  PulseServer server;
  ASSERT_TRUE(server.ready);
  PulsePlayback clicks(clickTrack(120.0, 44100.0, 20.0));

  // A new null sink takes about two seconds to start rendering its first client: wait until
  // the output is audibly playing, as it is when a performer turns the source on.
  {
    SystemAudioCapture listener;
    std::atomic<bool> playing{false};
    listener.start([&](const float *samples, size_t frames, unsigned channels, unsigned) {
      for (size_t i = 0; i < frames * channels && !playing; i++) playing = std::abs(samples[i]) > 0.01f;
    });
    waitUntil([&] { return playing.load(); });
    listener.stop();
    ASSERT_TRUE(playing) << "the click track never reached the sink's monitor";
  }
  SystemAudioSource source;
  source.setup();
  ASSERT_TRUE(source.active);
  EXPECT_FLOAT_EQ(source.sampleRate(), 48000.0f);

  // The track ends after twenty seconds: whatever is heard is heard while the sink plays it.
  bool loud = false;
  waitUntil([&] {
    source.syncAnalysis();
    loud = loud || source.analysis.loudness->value > 0.0f;
    // The tempo starts at 120: it counts once beats are being detected.
    bool beats = source.lastBeatTime != steady_clock::time_point{};
    return loud && beats && std::abs(source.detectedBpm - 120.0f) <= 2.0f;
  });
  ASSERT_TRUE(loud);
  EXPECT_NE(source.lastBeatTime, steady_clock::time_point{});
  EXPECT_NEAR(source.detectedBpm, 120.0f, 2.0f);
  source.teardown();
  EXPECT_FALSE(source.active);
}

TEST(SystemAudioSource, WithoutAServerItStaysInactive) {
  TempFolder folder;
  std::string previous = getenv("PULSE_SERVER") ? getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", ("unix:" + folder.path() + "/none").c_str(), 1);
  SystemAudioSource source;
  testing::internal::CaptureStdout();
  source.setup();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to create system audio tap"), std::string::npos);
  EXPECT_FALSE(source.active);
  if (previous.empty()) unsetenv("PULSE_SERVER");
  else setenv("PULSE_SERVER", previous.c_str(), 1);
}

} // namespace

#include "audio/MicrophoneAudioSource.h"
#include "support/AudioSignals.h"
#include "support/PulseServer.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A source on the device that counts the buffers it receives.
struct CountingSource {
  explicit CountingSource(const ofSoundDevice &device) {
    source.device = device;
    source.setAudioCallback([this](const float *, int frames, int channels, float rate) {
      buffers++;
      shape = frames == 512 && channels == 1 && rate == 44100.0f;
    });
  }
  // Declared before the source, whose destruction stops the callbacks that write them.
  std::atomic<int> buffers{0};
  std::atomic<bool> shape{false};
  MicrophoneAudioSource source;
};

// A PulseAudio server of the test's own whose default input, the one the audio service selects,
// is the monitor of its null sink: what is played there is heard.
class MicrophoneAudioSourceTest : public testing::Test {
protected:
  void SetUp() override {
    if (!PulseServer::installed()) GTEST_SKIP() << "pulseaudio or pacat is not installed";
    server.emplace();
    ASSERT_TRUE(server->ready);
    for (const auto &listed : ofSoundStream().getDeviceList())
      if (listed.inputChannels > 0 && listed.isDefaultInput) device = listed;
    ASSERT_TRUE(device) << "the server offers no input device";
  }

  std::optional<PulseServer> server;
  std::optional<ofSoundDevice> device;
};

TEST_F(MicrophoneAudioSourceTest, HearsAToneOnTheInputDeviceUntilTornDown) {
  // A tone in the middle of analysis bin 40 (about 3445 Hz), whose windowed magnitude there is
  // its amplitude times 128.
  const size_t bin = 40;
  const float amplitude = 0.005f, magnitude = amplitude * 128.0f;
  PulsePlayback tone(sineWave(static_cast<double>(bin) * 44100.0 / 512.0, 44100.0, 44100 * 30, amplitude));

  CountingSource mic(*device);
  auto &analysis = mic.source.analysis;
  // Unsmoothed, the spectrum the shaders receive is that of the buffer in which the tone was
  // found, not an average with earlier buffers that a loaded machine may have filled with less.
  analysis.smoothingMode = SmoothingModeNone;
  mic.source.setup();
  ASSERT_TRUE(mic.source.active);
  auto toneHeard = [&] {
    mic.source.syncAnalysis();
    const auto &spectrum = analysis.magnitudeSpectrum;
    if (spectrum.size() != 256) return false;
    auto peak = static_cast<size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    return peak == bin && std::abs(spectrum[bin] - magnitude) < 0.25f * magnitude && analysis.loudness->value > 0.0f;
  };
  EXPECT_TRUE(waitUntil(toneHeard)) << "buffers " << mic.buffers << ", loudness " << analysis.loudness->value;
  EXPECT_TRUE(mic.shape) << "one channel at 44100 Hz in buffers of 512 frames";
  EXPECT_NEAR(analysis.spectrum[bin], magnitude, 0.25f * magnitude) << "what audio-reactive shaders receive";
  EXPECT_FLOAT_EQ(analysis.spectrum[bin], analysis.magnitudeSpectrum[bin]) << "of the same buffer";

  mic.source.teardown();
  EXPECT_FALSE(mic.source.active);
  int buffersAtTeardown = mic.buffers;
  // A second source on the device goes on receiving the tone; the torn-down one receives nothing.
  CountingSource other(*device);
  other.source.setup();
  EXPECT_TRUE(waitUntil([&] { return other.buffers >= 50; }));
  EXPECT_EQ(mic.buffers, buffersAtTeardown);
  other.source.teardown();
}

TEST_F(MicrophoneAudioSourceTest, ADeviceThatCannotBeOpenedLeavesTheSourceInactive) {
  device->deviceID = 7;
  device->name = "Unplugged Interface";

  CountingSource mic(*device);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  mic.source.setup();
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(mic.source.active);
  EXPECT_NE(err.find("[error] ofSoundStream: cannot open an audio input with 1 channels at 44100 Hz"), std::string::npos)
      << err;
  EXPECT_NE(out.find("Failed to open audio input: Unplugged Interface"), std::string::npos) << out;
  mic.source.teardown();
  EXPECT_FALSE(mic.source.active);
  EXPECT_EQ(mic.buffers, 0);
}

} // namespace

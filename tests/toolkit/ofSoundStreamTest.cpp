#include "ofSoundStream.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {
ofSoundDevice missingDevice(ofSoundDevice::Api api) {
  ofSoundDevice device;
  device.api = api;
  device.name = "gone";
  device.deviceID = 999;
  device.inputChannels = 2;
  device.outputChannels = 2;
  return device;
}

// Polls until the condition holds, for at most thirty seconds: a loaded machine may start the
// stream's thread late.
bool waitFor(const std::function<bool()> &condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
} // namespace

TEST(ofSoundStreamTest, OutputWithoutADeviceRunsInRealTimeIntoASilentSink) {
  std::atomic<int> calls{0};
  std::atomic<size_t> frames{0}, channels{0}, rate{0};
  ofSoundStreamSettings settings;
  ASSERT_TRUE(settings.setOutDevice(missingDevice(ofSoundDevice::ALSA)));
  settings.sampleRate = 48000;
  settings.bufferSize = 480;  // 10 ms per callback
  settings.numOutputChannels = 2;
  settings.outCallback = [&](ofSoundBuffer &buffer) {
    frames = buffer.getNumFrames();
    channels = buffer.getNumChannels();
    rate = buffer.getSampleRate();
    buffer.set(0.5f);
    ++calls;
  };
  ofSoundStream stream;
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(stream.setup(settings));
  EXPECT_TRUE(stream.isSilentSink());
  // Paced like a device, not run flat out: ten callbacks take about 100 ms, and no more come
  // than the time allows, however late the sink's thread was scheduled.
  EXPECT_TRUE(waitFor([&] { return calls >= 10; }));
  stream.stop();
  double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  int afterStop = calls;
  EXPECT_GE(elapsedMs, 85.0);
  EXPECT_LE(afterStop, elapsedMs / 10.0 + 6);
  EXPECT_EQ(frames, 480u);
  EXPECT_EQ(channels, 2u);
  EXPECT_EQ(rate, 48000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, afterStop);  // nothing runs after stop

  stream.start();
  EXPECT_TRUE(waitFor([&] { return calls > afterStop; }));
  stream.close();
  EXPECT_FALSE(stream.isSilentSink());
  stream.close();
}

TEST(ofSoundStreamTest, DefaultOutputAlwaysPlaysSomewhere) {
  std::atomic<int> calls{0};
  ofSoundStreamSettings settings;
  settings.sampleRate = 48000;
  settings.bufferSize = 512;
  settings.numOutputChannels = 2;
  settings.outCallback = [&](ofSoundBuffer &) { ++calls; };
  ofSoundStream stream;
  ASSERT_TRUE(stream.setup(settings));
  EXPECT_TRUE(waitFor([&] { return calls >= 3; }));
  stream.close();
}

TEST(ofSoundStreamTest, AnInputThatCannotOpenFailsAndStaysSilent) {
  std::atomic<int> calls{0};
  ofSoundStreamSettings settings;
  ASSERT_TRUE(settings.setInDevice(missingDevice(ofSoundDevice::ALSA)));
  settings.numInputChannels = 1;
  settings.bufferSize = 512;
  settings.inCallback = [&](ofSoundBuffer &) { ++calls; };
  ofSoundStream stream;
  EXPECT_FALSE(stream.setup(settings));
  EXPECT_FALSE(stream.isSilentSink());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, 0);
}

TEST(ofSoundStreamTest, SettingsTakeTheDevicesApiAndRefuseAMixOfApis) {
  ofSoundStreamSettings settings;
  EXPECT_EQ(settings.getApi(), ofSoundDevice::DEFAULT);
  EXPECT_TRUE(settings.setInDevice(missingDevice(ofSoundDevice::PULSE)));
  EXPECT_EQ(settings.getApi(), ofSoundDevice::PULSE);
  EXPECT_EQ(settings.getInDevice()->deviceID, 999);
  EXPECT_FALSE(settings.setOutDevice(missingDevice(ofSoundDevice::ALSA)));
  EXPECT_EQ(settings.getOutDevice(), nullptr);

  for (const ofSoundDevice &device : ofSoundStream().getDeviceList()) {
    EXPECT_GE(device.deviceID, 0);
    EXPECT_FALSE(device.name.empty());
  }
}

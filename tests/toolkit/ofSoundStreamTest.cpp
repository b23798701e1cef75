#include "ofSoundStream.h"

#include <atomic>
#include <chrono>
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
  ASSERT_TRUE(stream.setup(settings));
  EXPECT_TRUE(stream.isSilentSink());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  stream.stop();
  int afterStop = calls;
  // About 30 callbacks: paced like a device, not run flat out.
  EXPECT_GE(afterStop, 10);
  EXPECT_LE(afterStop, 60);
  EXPECT_EQ(frames, 480u);
  EXPECT_EQ(channels, 2u);
  EXPECT_EQ(rate, 48000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, afterStop);  // nothing runs after stop

  stream.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  stream.close();
  EXPECT_GT(calls, afterStop);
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
  for (int i = 0; i < 100 && calls < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stream.close();
  EXPECT_GE(calls, 3);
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

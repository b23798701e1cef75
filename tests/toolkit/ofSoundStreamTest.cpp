#include "ofSoundStream.h"

#include "support/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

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

// A clock for the silent sink that moves only when the test advances it, and notes how the
// sink looks at it: how many times in a row it found the number of calls unchanged.
struct SinkClock {
  explicit SinkClock(const std::atomic<int> &calls) : calls(calls) {}
  std::function<std::chrono::steady_clock::time_point()> function() {
    return [this] {
      std::lock_guard<std::mutex> lock(mutex);
      reads++;
      idleReads = calls == callsAtRead ? idleReads + 1 : 0;
      callsAtRead = calls;
      return std::chrono::steady_clock::time_point(std::chrono::microseconds(micros));
    };
  }
  void advance(int64_t us) {
    std::lock_guard<std::mutex> lock(mutex);
    micros += us;
  }
  // Waits until the sink has looked at the clock twice in a row without a call between: it is
  // waiting with the time as it stands, so whatever that time was due to bring has been called.
  bool settled() {
    return waitUntil([this] {
      std::lock_guard<std::mutex> lock(mutex);
      return idleReads >= 2 && callsAtRead == calls;
    });
  }
  int readCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return reads;
  }

private:
  const std::atomic<int> &calls;
  std::mutex mutex;
  int64_t micros = 0;
  int reads = 0, idleReads = 0, callsAtRead = -1;
};
} // namespace

TEST(ofSoundStreamTest, OutputWithoutADeviceRunsPacedByItsClockIntoASilentSink) {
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
  SinkClock clock(calls);
  ofSoundStream stream;
  stream.setSinkClock(clock.function());
  ASSERT_TRUE(stream.setup(settings));
  EXPECT_TRUE(stream.isSilentSink());
  // The first buffer at once, then one per 10 ms of the clock and no more: paced like a device,
  // not run flat out.
  ASSERT_TRUE(waitUntil([&] { return calls >= 1; }));
  ASSERT_TRUE(clock.settled());
  EXPECT_EQ(calls, 1);
  for (int step = 1; step <= 10; ++step) {
    clock.advance(10000);
    ASSERT_TRUE(waitUntil([&] { return calls >= 1 + step; })) << "step " << step;
    ASSERT_TRUE(clock.settled());
    EXPECT_EQ(calls, 1 + step) << "step " << step;
  }
  EXPECT_EQ(frames, 480u);
  EXPECT_EQ(channels, 2u);
  EXPECT_EQ(rate, 48000u);
  // Far behind (a second without the thread running): it goes on from now, without a burst
  // of the buffers it missed.
  clock.advance(1000000);
  ASSERT_TRUE(waitUntil([&] { return calls > 11; }));
  ASSERT_TRUE(clock.settled());
  EXPECT_LE(calls, 11 + 6);

  stream.stop();
  int afterStop = calls;
  clock.advance(1000000);
  EXPECT_EQ(calls, afterStop) << "nothing runs after stop, however much time passes";

  stream.start();
  clock.advance(20000);
  EXPECT_TRUE(waitUntil([&] { return calls > afterStop; }));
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
  EXPECT_TRUE(waitUntil([&] { return calls >= 3; }));
  stream.close();
}

TEST(ofSoundStreamTest, AnInputThatCannotOpenFailsAndStaysSilent) {
  std::atomic<int> calls{0};
  ofSoundStreamSettings settings;
  ASSERT_TRUE(settings.setInDevice(missingDevice(ofSoundDevice::ALSA)));
  settings.numInputChannels = 1;
  settings.bufferSize = 512;
  settings.inCallback = [&](ofSoundBuffer &) { ++calls; };
  SinkClock clock(calls);
  ofSoundStream stream;
  stream.setSinkClock(clock.function());
  EXPECT_FALSE(stream.setup(settings));
  EXPECT_FALSE(stream.isSilentSink());
  EXPECT_EQ(clock.readCount(), 0) << "no sink runs in its place";
  stream.close();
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

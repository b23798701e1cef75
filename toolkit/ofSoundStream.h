#pragma once
#include "ofSoundBuffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class RtAudio;

// One audio device as the device list reports it.
struct ofSoundDevice {
  enum Api { UNSPECIFIED, DEFAULT, ALSA, PULSE };
  Api api = UNSPECIFIED;
  std::string name = "Unknown";
  int deviceID = -1;
  unsigned int inputChannels = 0;
  unsigned int outputChannels = 0;
  bool isDefaultInput = false;
  bool isDefaultOutput = false;
  std::vector<unsigned int> sampleRates;
};

// What a sound stream opens. Without a device of its own a stream uses the default device of
// its audio API. Callbacks run on the stream's audio thread.
class ofSoundStreamSettings {
public:
  size_t sampleRate = 44100;
  size_t bufferSize = 256;  // frames per callback
  size_t numBuffers = 4;
  size_t numInputChannels = 0;
  size_t numOutputChannels = 0;
  std::function<void(ofSoundBuffer &)> inCallback;
  std::function<void(ofSoundBuffer &)> outCallback;

  // The settings take the device's audio API with them; false when another API was set already.
  bool setInDevice(const ofSoundDevice &device);
  bool setOutDevice(const ofSoundDevice &device);
  bool setApi(ofSoundDevice::Api api);
  ofSoundDevice::Api getApi() const { return api; }
  const ofSoundDevice *getInDevice() const { return inDevice ? &*inDevice : nullptr; }
  const ofSoundDevice *getOutDevice() const { return outDevice ? &*outDevice : nullptr; }

private:
  ofSoundDevice::Api api = ofSoundDevice::DEFAULT;
  std::optional<ofSoundDevice> inDevice;
  std::optional<ofSoundDevice> outDevice;
};

// Audio input and output on RtAudio (PulseAudio, else ALSA). An output stream that cannot open a
// device plays into a silent sink instead: its callback still runs in real time, so whatever
// feeds or analyses the sound keeps going on machines without audio hardware.
class ofSoundStream {
public:
  ofSoundStream();
  ~ofSoundStream();
  ofSoundStream(const ofSoundStream &) = delete;
  ofSoundStream &operator=(const ofSoundStream &) = delete;

  // Devices of an audio API (DEFAULT: the one streams open by default).
  std::vector<ofSoundDevice> getDeviceList(ofSoundDevice::Api api = ofSoundDevice::DEFAULT) const;
  // Opens and starts the stream (closing an earlier one). False when an input cannot be opened.
  bool setup(const ofSoundStreamSettings &settings);
  void start();
  // After stop and close no callback runs any more.
  void stop();
  void close();
  // True while an output plays into the silent sink for want of a device.
  bool isSilentSink() const { return silentSink; }
  // The clock the silent sink paces its callbacks by: the steady clock unless a test drives
  // one. Set before setup. The sink looks at it again at least once per buffer's time.
  void setSinkClock(std::function<std::chrono::steady_clock::time_point()> clock);

private:
  static int audioCallback(void *output, void *input, unsigned int frames, double time, unsigned int status,
                           void *user);
  bool openDevice(ofSoundDevice::Api api);
  void runSilentSink();

  ofSoundStreamSettings settings;
  std::unique_ptr<RtAudio> audio;
  ofSoundBuffer inBuffer;
  ofSoundBuffer outBuffer;
  bool silentSink = false;
  std::function<std::chrono::steady_clock::time_point()> sinkClock = std::chrono::steady_clock::now;
  std::mutex sinkMutex;
  std::condition_variable sinkWake;
  bool sinkRunning = false;
  std::thread sinkThread;
};

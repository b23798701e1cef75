/*
 * Runs audio callbacks from an RtAudio stream or, when an output-only setup finds no device, from
 * a thread that keeps time and discards the sound. Setup closes what was open, tries the candidate
 * APIs in turn and falls back to that silent sink. Either way the callbacks run on another thread
 * and read the stored settings, so those are replaced only after closing. Stopping can be followed
 * by another start, while closing needs a new setup.
 */
#include "ofSoundStream.h"

#include "ofLog.h"

#include <RtAudio.h>
#include <algorithm>
#include <chrono>

namespace {
RtAudio::Api toRtApi(ofSoundDevice::Api api) {
  return api == ofSoundDevice::ALSA ? RtAudio::LINUX_ALSA : RtAudio::LINUX_PULSE;
}

// The APIs to try, in order: the one asked for, or the sound server before bare ALSA. JACK is
// left out on purpose: probing it can start a JACK server.
std::vector<ofSoundDevice::Api> candidateApis(ofSoundDevice::Api requested) {
  std::vector<RtAudio::Api> compiled;
  RtAudio::getCompiledApi(compiled);
  std::vector<ofSoundDevice::Api> apis;
  for (ofSoundDevice::Api api : {ofSoundDevice::PULSE, ofSoundDevice::ALSA}) {
    bool wanted = requested == api || requested == ofSoundDevice::DEFAULT || requested == ofSoundDevice::UNSPECIFIED;
    // Leaves out APIs this RtAudio build doesn't contain, so the list may be empty.
    if (wanted && std::find(compiled.begin(), compiled.end(), toRtApi(api)) != compiled.end()) apis.push_back(api);
  }
  return apis;
}
} // namespace

bool ofSoundStreamSettings::setApi(ofSoundDevice::Api newApi) {
  // The first specific API chosen sticks, because one stream serves both directions: after a
  // PulseAudio input, an ALSA output is refused.
  if (api != ofSoundDevice::DEFAULT && api != ofSoundDevice::UNSPECIFIED && newApi != api) return false;
  api = newApi;
  return true;
}

bool ofSoundStreamSettings::setInDevice(const ofSoundDevice &device) {
  // Checked before the device is stored, so a refusal leaves the earlier choice in place.
  if (!setApi(device.api)) return false;
  inDevice = device;
  return true;
}

bool ofSoundStreamSettings::setOutDevice(const ofSoundDevice &device) {
  if (!setApi(device.api)) return false;
  outDevice = device;
  return true;
}

ofSoundStream::ofSoundStream() = default;

ofSoundStream::~ofSoundStream() { close(); }

std::vector<ofSoundDevice> ofSoundStream::getDeviceList(ofSoundDevice::Api api) const {
  std::vector<ofSoundDevice> devices;
  std::vector<ofSoundDevice::Api> apis = candidateApis(api);
  if (apis.empty()) return devices;
  try {
    // Only the first candidate is listed, as device numbers have a meaning only within one API.
    RtAudio rt(toRtApi(apis.front()));
    rt.showWarnings(false);
    unsigned int count = rt.getDeviceCount();
    for (unsigned int i = 0; i < count; ++i) {
      RtAudio::DeviceInfo info = rt.getDeviceInfo(i);
      // Skipped devices leave gaps: if device 1 can't be probed, the second entry has deviceID 2.
      // Use deviceID, not the position in the list.
      if (!info.probed) continue;
      ofSoundDevice device;
      device.api = apis.front();
      device.name = info.name;
      device.deviceID = int(i);
      device.inputChannels = info.inputChannels;
      device.outputChannels = info.outputChannels;
      device.isDefaultInput = info.isDefaultInput;
      device.isDefaultOutput = info.isDefaultOutput;
      device.sampleRates = info.sampleRates;
      devices.push_back(device);
    }
  } catch (const std::exception &e) {
    ofLogWarning("ofSoundStream") << "listing audio devices failed: " << e.what();
  }
  return devices;
}

bool ofSoundStream::setup(const ofSoundStreamSettings &newSettings) {
  // Ends the old callbacks before the settings they read are overwritten.
  close();
  settings = newSettings;
  if (settings.numInputChannels == 0 && settings.numOutputChannels == 0) return false;
  for (ofSoundDevice::Api api : candidateApis(settings.getApi()))
    if (openDevice(api)) return true;
  // Silence can stand in for an output but not for an input, so a setup that wants input fails
  // here.
  if (settings.numInputChannels > 0) {
    ofLogError("ofSoundStream") << "cannot open an audio input with " << settings.numInputChannels << " channels at "
                                << settings.sampleRate << " Hz";
    return false;
  }
  ofLogNotice("ofSoundStream") << "no audio output device; sound goes to a silent sink";
  // Has to be set before start, which launches the thread only when it sees this flag.
  silentSink = true;
  outBuffer.allocate(settings.bufferSize, settings.numOutputChannels);
  outBuffer.setSampleRate(settings.sampleRate);
  start();
  return true;
}

bool ofSoundStream::openDevice(ofSoundDevice::Api api) {
  try {
    auto rt = std::make_unique<RtAudio>(toRtApi(api));
    rt->showWarnings(false);
    if (rt->getDeviceCount() == 0) return false;
    const ofSoundDevice *inDevice = settings.getInDevice();
    const ofSoundDevice *outDevice = settings.getOutDevice();
    RtAudio::StreamParameters input, output;
    // A negative deviceID, or no device at all, selects the API's default.
    input.deviceId = inDevice && inDevice->deviceID >= 0 ? unsigned(inDevice->deviceID) : rt->getDefaultInputDevice();
    input.nChannels = unsigned(settings.numInputChannels);
    output.deviceId =
        outDevice && outDevice->deviceID >= 0 ? unsigned(outDevice->deviceID) : rt->getDefaultOutputDevice();
    output.nChannels = unsigned(settings.numOutputChannels);
    RtAudio::StreamOptions options;
    options.numberOfBuffers = unsigned(settings.numBuffers);
    options.streamName = "Vestrel";
    unsigned int frames = unsigned(settings.bufferSize);
    // A null parameter block leaves that direction out. RtAudio may change frames to a size the
    // device supports, and it keeps the this pointer for the callback, so the object must stay in
    // place while the stream is open.
    rt->openStream(output.nChannels ? &output : nullptr, input.nChannels ? &input : nullptr, RTAUDIO_FLOAT32,
                   unsigned(settings.sampleRate), &frames, &ofSoundStream::audioCallback, this, &options);
    settings.bufferSize = frames;
    // Both buffers get their size before the stream starts, so the callback normally has nothing
    // to allocate.
    inBuffer.allocate(frames, settings.numInputChannels);
    inBuffer.setSampleRate(settings.sampleRate);
    outBuffer.allocate(frames, settings.numOutputChannels);
    outBuffer.setSampleRate(settings.sampleRate);
    // Handed over before starting, so that if startStream throws, the reset below destroys the
    // opened stream. If opening throws, the local pointer does it.
    audio = std::move(rt);
    audio->startStream();
    return true;
  } catch (const std::exception &e) {
    ofLogVerbose("ofSoundStream") << RtAudio::getApiDisplayName(toRtApi(api)) << ": " << e.what();
    audio.reset();
    return false;
  }
}

int ofSoundStream::audioCallback(void *output, void *input, unsigned int frames, double, unsigned int, void *user) {
  auto *self = static_cast<ofSoundStream *>(user);
  const ofSoundStreamSettings &settings = self->settings;
  // Input is delivered before output is requested, so in a two-way stream the output callback can
  // use the block just recorded.
  if (input && settings.numInputChannels > 0) {
    if (self->inBuffer.getNumFrames() != frames) self->inBuffer.allocate(frames, settings.numInputChannels);
    std::copy_n(static_cast<const float *>(input), self->inBuffer.size(), self->inBuffer.getBuffer().begin());
    if (settings.inCallback) settings.inCallback(self->inBuffer);
  }
  if (output && settings.numOutputChannels > 0) {
    if (self->outBuffer.getNumFrames() != frames) self->outBuffer.allocate(frames, settings.numOutputChannels);
    // A callback that writes nothing, or no callback at all, then plays silence instead of the
    // previous block.
    self->outBuffer.set(0);
    if (settings.outCallback) settings.outCallback(self->outBuffer);
    std::copy_n(self->outBuffer.getBuffer().begin(), self->outBuffer.size(), static_cast<float *>(output));
  }
  // Zero tells RtAudio to keep the stream running.
  return 0;
}

void ofSoundStream::setSinkClock(std::function<std::chrono::steady_clock::time_point()> clock) {
  // An empty function brings back the steady clock.
  sinkClock = clock ? std::move(clock) : std::chrono::steady_clock::now;
}

void ofSoundStream::runSilentSink() {
  using Clock = std::chrono::steady_clock;
  // The time one buffer lasts: 441 frames at 44100 Hz make 10 ms.
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(double(settings.bufferSize) / double(settings.sampleRate)));
  auto next = sinkClock();
  std::unique_lock<std::mutex> lock(sinkMutex);
  while (sinkRunning) {
    // The callback runs without the lock, so stop can clear sinkRunning while it is working.
    lock.unlock();
    outBuffer.set(0);
    if (settings.outCallback) settings.outCallback(outBuffer);
    lock.lock();
    // Advances from the planned time rather than from now, so the time spent in callbacks doesn't
    // add up to drift.
    next += period;
    auto now = sinkClock();
    // With a 10 ms period, a lag of up to 40 ms is caught up by calling without a pause; a longer
    // one is dropped.
    if (next < now - 4 * period) next = now;  // fell far behind: go on from now, no burst
    // Waits on the steady clock for the time the sink's clock has left, then looks at that
    // clock again; stop wakes it at once.
    while (sinkRunning && now < next) {
      // No wait is longer than one period, so a sink clock that runs faster than the steady one is
      // still noticed soon.
      sinkWake.wait_for(lock, std::min<Clock::duration>(next - now, period));
      now = sinkClock();
    }
  }
}

void ofSoundStream::start() {
  try {
    // Starting twice is harmless: a running stream or sink is left alone.
    if (audio && !audio->isStreamRunning()) audio->startStream();
  } catch (const std::exception &e) {
    ofLogError("ofSoundStream") << "cannot start the audio stream: " << e.what();
  }
  std::lock_guard<std::mutex> lock(sinkMutex);
  if (silentSink && !sinkRunning) {
    sinkRunning = true;
    sinkThread = std::thread(&ofSoundStream::runSilentSink, this);
  }
}

void ofSoundStream::stop() {
  try {
    if (audio && audio->isStreamRunning()) audio->stopStream();
  } catch (const std::exception &e) {
    ofLogError("ofSoundStream") << "cannot stop the audio stream: " << e.what();
  }
  {
    // Changing the flag under the mutex keeps it from falling between the sink's check and its
    // wait, where the wake-up would be missed.
    std::lock_guard<std::mutex> lock(sinkMutex);
    sinkRunning = false;
  }
  sinkWake.notify_all();
  // Joined after the lock is released, since the sink needs the mutex to leave its loop. The call
  // must come from a thread other than the sink's.
  if (sinkThread.joinable()) sinkThread.join();
}

void ofSoundStream::close() {
  // Once this returns, the sink thread has finished and no longer touches the settings or buffers.
  stop();
  if (audio && audio->isStreamOpen()) audio->closeStream();
  audio.reset();
  // With this cleared and no stream left, start has nothing to run.
  silentSink = false;
}

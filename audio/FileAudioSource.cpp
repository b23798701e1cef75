/*
 * Streams the loaded file in a loop through an output callback and hands the same frames, mixed to
 * mono, to the analysis. The control methods and the audio thread share position and volume under
 * playbackMutex, while active and paused decide whether the callback plays or writes silence. The
 * destructor stops the stream because the callback holds a bare pointer to this object.
 */
#include "audio/FileAudioSource.h"

#include "core/Formatting.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

FileAudioSource::~FileAudioSource() { teardown(); }

float FileAudioSource::sampleRate() {
  return audioFile.loaded() ? static_cast<float>(audioFile.samplerate()) : 44100.0f;
}

void FileAudioSource::setup() {
  // A source already playing is stopped first, so the callback never reads samples that are
  // being replaced.
  if (active) teardown();
  if (!track) {
    logMessage("Failed to load audio file: no sample track");
    active = false;
    return;
  }
  audioFile.setVerbose(true);
  if (!audioFile.load(track->path)) {
    logMessage("Failed to load audio file: %s", track->path.c_str());
    active = false;
    return;
  }
  {
    std::lock_guard lock(playbackMutex);
    position = 0;
  }
  paused.store(false, std::memory_order_release);
  // Set before the stream opens, since the callback writes silence while this is false.
  active = true;

  ofSoundStreamSettings settings;
  settings.sampleRate = audioFile.samplerate();
  settings.bufferSize = bufferSize;
  settings.numBuffers = 4;
  settings.numInputChannels = 0;
  settings.numOutputChannels = static_cast<size_t>(audioFile.channels());
  settings.outCallback = std::bind(&FileAudioSource::fillOutputBuffer, this, std::placeholders::_1);
  // Without an output device the stream plays into a silent sink, so the analysis still runs.
  stream.setup(settings);
}

void FileAudioSource::teardown() {
  // Cleared first, so a callback that still runs writes silence. The mutex is taken only after the
  // stream calls, so they do not run while this thread holds the lock the callback needs.
  active = false;
  stream.stop();
  stream.close();
  {
    std::lock_guard lock(playbackMutex);
    position = 0;
  }
  paused.store(false, std::memory_order_release);
}

void FileAudioSource::setTrack(std::shared_ptr<AudioTrack> newTrack) {
  // The callback reads audioFile, not track, so the pointer can change while the old stream still
  // runs.
  track = std::move(newTrack);
  teardown();
  setup();
  if (!active) return;
  analysis.beatRunning = true;
  analysis.beatAnchorMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
}

void FileAudioSource::pause() {
  paused.store(true, std::memory_order_release);
  analysis.beatRunning = false;
}

void FileAudioSource::resume() {
  paused.store(false, std::memory_order_release);
  analysis.beatRunning = true;
}

void FileAudioSource::setVolume(float value) {
  std::lock_guard lock(playbackMutex);
  volume = value;
}

float FileAudioSource::duration() {
  if (audioFile.samplerate() == 0) return 0.0f;
  return static_cast<float>(audioFile.length()) / static_cast<float>(audioFile.samplerate());
}

float FileAudioSource::playbackPosition() {
  std::lock_guard lock(playbackMutex);
  uint64_t length = audioFile.length();
  if (length == 0) return 0.0f;
  return static_cast<float>(position % length) / static_cast<float>(length);
}

void FileAudioSource::seek(float fraction) {
  // clamp would let NaN through, and converting NaN to an integer is undefined. A fraction of 1
  // stores the length itself, which the readers wrap to frame 0.
  fraction = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
  uint64_t length = audioFile.length();
  std::lock_guard lock(playbackMutex);
  position = static_cast<uint64_t>(fraction * static_cast<float>(length));
}

void FileAudioSource::fillOutputBuffer(ofSoundBuffer &buffer) {
  std::lock_guard lock(playbackMutex);
  uint64_t length = audioFile.length();
  if (!active || paused.load(std::memory_order_acquire) || length == 0) {
    buffer.set(0.0f);
    return;
  }
  size_t frames = buffer.getNumFrames();
  size_t outChannels = buffer.getNumChannels();
  size_t fileChannels = static_cast<size_t>(audioFile.channels());
  if (mono.getNumFrames() != frames) mono.allocate(frames, 1);
  mono.setSampleRate(audioFile.samplerate());
  const float *samples = audioFile.data();
  auto &out = buffer.getBuffer();
  if (out.size() >= outChannels) {
    for (size_t d = 0; d < frames; d++) {
      uint64_t e = (position + d) % length;
      float sum = 0.0f;
      for (size_t c = 0; c < fileChannels; c++) sum += samples[e * fileChannels + c];
      // Channels at 0.2 and 0.6 give the analysis 0.4 and, at volume 0.5, each output 0.2.
      float m = sum / static_cast<float>(fileChannels);
      mono[d] = m;
      for (size_t k = 0; k < outChannels; k++) out[d * outChannels + k] = m * volume;
    }
  }
  // Runs with playbackMutex held, so the analysis must not call seek, setVolume or
  // playbackPosition on this thread: the mutex is not recursive.
  processSoundBuffer(mono);
  // With 1000 frames in the file, position 900 and a 512-frame buffer, the next buffer starts at
  // 412.
  position = (position + frames) % length;
}

#pragma once
#include "audio/AudioSource.h"
#include "audio/AudioTrack.h"
#include "ofSoundStream.h"
#include "ofxAudioFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// Plays one sample track in a loop through the default output and feeds the analysis with
// its mono mix, before the volume: a muted track is analysed like a loud one.
class FileAudioSource : public AudioSource {
public:
  ~FileAudioSource() override;

  AudioSourceType type() override { return AudioSourceTypeFile; }
  // The loaded file's own rate; 44100 while nothing is loaded.
  float sampleRate() override;
  // Loads `track` and starts playing it from its first frame; a track that cannot be loaded
  // leaves the source stopped.
  void setup() override;
  void teardown() override;

  // Restarts playback with the track; the own beat clock counts from its start.
  void setTrack(std::shared_ptr<AudioTrack> newTrack);
  void pause();
  void resume();
  void setVolume(float value);
  // Seconds.
  float duration();
  // 0..1 through the track.
  float playbackPosition();
  // Fraction of the track, clamped to 0..1 (NaN gives 0).
  void seek(float fraction);
  // The output stream's callback (audio thread).
  void fillOutputBuffer(ofSoundBuffer &buffer);

  std::shared_ptr<AudioTrack> track;
  ofxAudioFile audioFile;
  uint64_t position = 0;
  size_t bufferSize = 512;
  ofSoundStream stream;
  float volume = 1.0f;
  std::atomic<bool> paused{false};
  std::mutex playbackMutex;

private:
  ofSoundBuffer mono;
};

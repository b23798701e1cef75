#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A sound file decoded whole into memory as interleaved 32-bit float samples (libsndfile:
// WAV, FLAC, Ogg Vorbis, MP3 and the rest of its formats).
class ofxAudioFile {
public:
  // Replaces what was loaded before; on failure nothing stays loaded and the error is logged.
  bool load(const std::string &path);
  void setVerbose(bool value) { verbose = value; }
  bool loaded() const { return !samples.empty(); }
  const float *data() const { return samples.data(); }
  uint64_t length() const { return frames; }
  int channels() const { return channelCount; }
  uint32_t samplerate() const { return rate; }

private:
  std::vector<float> samples;
  uint64_t frames = 0;
  int channelCount = 0;
  uint32_t rate = 0;
  bool verbose = false;
};

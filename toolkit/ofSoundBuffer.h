#pragma once
#include <cstddef>
#include <vector>

// Interleaved 32-bit float audio: numFrames x numChannels samples at a sample rate.
class ofSoundBuffer {
public:
  void allocate(size_t numFrames, size_t numChannels);
  // Sets every sample to the value (0 for silence).
  void set(float value);
  std::vector<float> &getBuffer() { return buffer; }
  const std::vector<float> &getBuffer() const { return buffer; }
  size_t getNumFrames() const { return channels ? buffer.size() / channels : 0; }
  size_t getNumChannels() const { return channels; }
  size_t getSampleRate() const { return sampleRate; }
  void setSampleRate(size_t rate) { sampleRate = rate; }
  size_t size() const { return buffer.size(); }
  float &operator[](size_t index) { return buffer[index]; }
  const float &operator[](size_t index) const { return buffer[index]; }

private:
  std::vector<float> buffer;
  size_t channels = 1;
  size_t sampleRate = 44100;
};

#pragma once
#include "ofSoundBuffer.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>

// A movie's decoded sound on its way from the decoder thread to the output callback, kept in
// step with the picture: the callback plays the samples at the player's clock, drops what is
// late, waits while the sound is early, and follows the speed like a tape (pitch and all).
class ofMovieAudioQueue {
public:
  ofMovieAudioQueue(int sampleRate, int channels);
  int getSampleRate() const { return sampleRate; }
  int getNumChannels() const { return channels; }

  // Decoder thread: interleaved samples that start at `time` on the player's timeline.
  void push(int serial, double time, const float *interleaved, int frames);
  // Main thread: where the picture is and how it moves. A new serial drops the queued sound.
  void setClock(int serial, double time, double speed, bool running);
  void setVolume(float volume) { this->volume = volume; }
  // Output callback: adds the sound due now to the (silent) buffer.
  void fill(ofSoundBuffer &output);

private:
  void dropFrames(size_t count);

  const int sampleRate;
  const int channels;
  std::mutex mutex;
  std::deque<float> samples;
  double frontTime = 0;     // timeline time of the first queued frame
  double readFraction = 0;  // between the first and the second queued frame
  int serial = 0;
  double clockTime = 0;
  std::chrono::steady_clock::time_point clockSetAt;
  double speed = 1;
  bool running = false;
  std::atomic<float> volume{1};
};

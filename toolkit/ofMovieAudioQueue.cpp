/*
 * Passes sound between threads under one mutex. Pushed samples extend a queue whose front has a
 * known timeline time, the clock is stored with the moment it was set, and the output callback
 * extrapolates from it to decide whether to drop, wait or mix. The serial ties the queue to one
 * seek.
 */
#include "ofMovieAudioQueue.h"

#include <cmath>

namespace {
constexpr double syncTolerance = 0.06;  // seconds the sound may stray from the picture
constexpr double maxQueued = 2.0;       // seconds kept while nothing plays
} // namespace

ofMovieAudioQueue::ofMovieAudioQueue(int sampleRate, int channels) : sampleRate(sampleRate), channels(channels) {}

void ofMovieAudioQueue::push(int pushSerial, double time, const float *interleaved, int frames) {
  std::lock_guard<std::mutex> lock(mutex);
  if (pushSerial != serial) return;
  double queuedEnd = frontTime + double(samples.size() / channels) / sampleRate;
  // Sound that follows on within 0.05 s is appended and timed by counting frames, so small
  // timestamp rounding does no harm; a larger jump restarts the queue at the new time.
  if (samples.empty() || std::fabs(time - queuedEnd) > 0.05) {
    samples.clear();
    frontTime = time;
    readFraction = 0;
  }
  samples.insert(samples.end(), interleaved, interleaved + size_t(frames) * channels);
  size_t limit = size_t(maxQueued * sampleRate);
  size_t queued = samples.size() / channels;
  if (queued > limit) dropFrames(queued - limit);
}

void ofMovieAudioQueue::setClock(int newSerial, double time, double newSpeed, bool isRunning) {
  std::lock_guard<std::mutex> lock(mutex);
  if (newSerial != serial) {
    serial = newSerial;
    samples.clear();
    readFraction = 0;
  }
  clockTime = time;
  clockSetAt = std::chrono::steady_clock::now();
  speed = newSpeed;
  running = isRunning;
}

void ofMovieAudioQueue::dropFrames(size_t count) {
  count = std::min(count, samples.size() / channels);
  samples.erase(samples.begin(), samples.begin() + count * channels);
  frontTime += double(count) / sampleRate;
}

void ofMovieAudioQueue::fill(ofSoundBuffer &output) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!running || speed <= 0 || samples.empty()) return;
  double now =
      clockTime + std::chrono::duration<double>(std::chrono::steady_clock::now() - clockSetAt).count() * speed;
  double lag = now - (frontTime + readFraction / sampleRate);
  if (lag > syncTolerance) {
    // At 48000 Hz a lag of 0.1 s drops 4800 frames.
    dropFrames(size_t(lag * sampleRate));
    readFraction = 0;
  } else if (lag < -syncTolerance) {
    return;  // the sound is early: silence until the picture catches up
  }
  size_t queued = samples.size() / channels;
  size_t outChannels = output.getNumChannels();
  float gain = volume;
  for (size_t f = 0; f < output.getNumFrames(); ++f) {
    size_t i = size_t(readFraction);
    // Interpolation needs a following frame, so the last queued one stays for the next push.
    if (i + 1 >= queued) break;
    float t = float(readFraction - double(i));
    for (size_t c = 0; c < outChannels; ++c) {
      size_t source = c % size_t(channels);
      float a = samples[i * channels + source], b = samples[(i + 1) * channels + source];
      output[f * outChannels + c] += gain * (a + (b - a) * t);
    }
    // At speed 1.5 the read positions are 0, 1.5, 3: the second is halfway between frames 1 and 2.
    readFraction += speed;
  }
  size_t consumed = std::min(size_t(readFraction), queued);
  dropFrames(consumed);
  // The fraction left over carries into the next call, which keeps the sound continuous across
  // buffers.
  readFraction -= double(consumed);
}

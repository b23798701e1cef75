#include "ofMovieAudioQueue.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {
constexpr int rate = 1000;  // one sample a millisecond keeps the arithmetic readable

// Stereo ramp: frame i holds i on the left and -i on the right.
std::vector<float> ramp(int frames, int first = 0) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(float(first + i));
    samples.push_back(-float(first + i));
  }
  return samples;
}

ofSoundBuffer outputOf(ofMovieAudioQueue &queue, int frames) {
  ofSoundBuffer buffer;
  buffer.allocate(frames, 2);
  queue.fill(buffer);
  return buffer;
}
} // namespace

TEST(ofMovieAudioQueueTest, PlaysTheSoundAtTheClockWithTheVolume) {
  ofMovieAudioQueue queue(rate, 2);
  queue.setClock(0, 0.0, 1.0, true);
  auto samples = ramp(500);
  queue.push(0, 0.0, samples.data(), 500);
  queue.setVolume(0.5f);
  ofSoundBuffer out = outputOf(queue, 10);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 9], 4.5f);
  EXPECT_FLOAT_EQ(out[2 * 9 + 1], -4.5f);
  out = outputOf(queue, 10);
  EXPECT_FLOAT_EQ(out[0], 5.0f);  // goes on where it stopped
}

TEST(ofMovieAudioQueueTest, LateSoundIsDroppedEarlySoundWaits) {
  ofMovieAudioQueue queue(rate, 2);
  auto samples = ramp(1000);
  // The picture is at 0.5 s: sound from 0 is late and skipped up to the clock.
  queue.setClock(0, 0.5, 1.0, true);
  queue.push(0, 0.0, samples.data(), 1000);
  ofSoundBuffer out = outputOf(queue, 4);
  EXPECT_GE(out[0], 499.0f);
  EXPECT_LT(out[0], 560.0f);

  // Sound for 2 s while the picture is at 1 s: silence until the picture gets there.
  ofMovieAudioQueue early(rate, 2);
  early.setClock(0, 1.0, 1.0, true);
  early.push(0, 2.0, samples.data(), 1000);
  out = outputOf(early, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[6], 0.0f);
}

TEST(ofMovieAudioQueueTest, FollowsTheSpeedAndFallsSilentWhenStoppedOrReversed) {
  ofMovieAudioQueue queue(rate, 2);
  auto samples = ramp(1000);
  queue.setClock(0, 0.0, 2.0, true);
  queue.push(0, 0.0, samples.data(), 1000);
  ofSoundBuffer out = outputOf(queue, 5);
  EXPECT_FLOAT_EQ(out[2 * 4], 8.0f);  // twice as fast through the samples

  for (auto [speed, running] : {std::pair{1.0, false}, std::pair{-1.0, true}, std::pair{0.0, true}}) {
    queue.setClock(0, 0.0, speed, running);
    out = outputOf(queue, 5);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], 0.0f);
  }
}

TEST(ofMovieAudioQueueTest, ASeekDropsTheSoundOfEarlierRequests) {
  ofMovieAudioQueue queue(rate, 2);
  auto samples = ramp(100);
  queue.setClock(0, 0.0, 1.0, true);
  queue.push(0, 0.0, samples.data(), 100);
  queue.setClock(1, 0.0, 1.0, true);
  queue.push(0, 0.0, samples.data(), 100);  // decoded before the seek: ignored
  ofSoundBuffer out = outputOf(queue, 5);
  EXPECT_FLOAT_EQ(out[8], 0.0f);
  auto fresh = ramp(100, 7);
  queue.push(1, 0.0, fresh.data(), 100);
  out = outputOf(queue, 5);
  EXPECT_FLOAT_EQ(out[0], 7.0f);
}

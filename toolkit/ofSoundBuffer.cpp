/*
 * Sizes and fills interleaved samples; allocating discards the old ones and leaves silence.
 */
#include "ofSoundBuffer.h"

#include <algorithm>

void ofSoundBuffer::allocate(size_t numFrames, size_t numChannels) {
  channels = numChannels;
  buffer.assign(numFrames * numChannels, 0.0f);
}

void ofSoundBuffer::set(float value) { std::fill(buffer.begin(), buffer.end(), value); }

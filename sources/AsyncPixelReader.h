#pragma once
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofShader.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

// Reads frame buffers back to the CPU without waiting for the GPU: each call starts the read of
// the current frame into one slot of a ring and copies out the slot read
// bufferCount - 1 calls earlier. Main thread, with a GL context current that shares the frame
// buffer's texture (the frame is read from its texture, so a second window can read the frames
// the main window renders).
class AsyncPixelReader {
public:
  using Clock = std::chrono::steady_clock;

  // Where the ring's frames go. A software renderer reads a texture on the CPU at the call
  // whatever the destination, so pixel-pack buffers would only add a copy out of them: there
  // (Auto) the ring holds plain memory, read into directly and handed over by a swap.
  enum class Storage { Auto, PackBuffers, ClientMemory };

  explicit AsyncPixelReader(int bufferCount, Storage storage = Storage::Auto);
  ~AsyncPixelReader();
  AsyncPixelReader(const AsyncPixelReader &) = delete;
  AsyncPixelReader &operator=(const AsyncPixelReader &) = delete;

  // What an encoder takes, as one channel: the Y rows of the picture, then its U and V planes
  // at half the width and height, packed, in BT.709's video range (width x height * 3 / 2).
  static constexpr int ImageI420 = 3;

  // imageType: 0 grey, 1 RGB, 2 RGBA (the toolkit's image types) or ImageI420. The frame is
  // read at width x height, scaled on the GPU, or at its own size when they are 0; for I420
  // both are rounded down to even. True when pixels were delivered, at the size they were
  // read at. False for another image type, when mapping fails, and while the slot due has no
  // frame yet (the first bufferCount - 1 calls, after reset, and again after the byte size
  // read changed); the pixels are then left as they were. Each read frame is delivered once.
  bool readPixels(ofFbo &fbo, ofPixels &pixels, int imageType, int width = 0, int height = 0);
  // Whether scaled and I420 reads cost less than a converter on the CPU would: with a hardware
  // renderer. A software renderer draws the frame into another slower than it copies it.
  bool convertsOnGpu();
  // Delivers the oldest frame read but not yet delivered, without starting another read; false
  // when none is left. Called until false after the last readPixels, it hands over every frame.
  bool readNext(ofPixels &pixels);
  // Forgets the frames in the ring, so the next deliveries are only of frames read from now on.
  void reset();
  // When the frame last delivered was read.
  Clock::time_point deliveredReadTime() const { return lastReadTime; }

private:
  // What one slot of the ring holds.
  struct Slot {
    bool filled = false;
    int width = 0;
    int height = 0;
    int channels = 0;
    Clock::time_point readTime;
    // The frame drawn at the size read, for a scaled read or I420.
    std::unique_ptr<ofFbo> copy;
    ofPixels pixels;  // the frame itself, in client memory
  };

  // Draws the frame into the slot's copy at the slot's size, as I420 when asked.
  void drawCopy(const ofFbo &fbo, Slot &slot, bool i420);
  bool deliver(int index, ofPixels &pixels);

  int bufferCount;
  Storage storage;
  std::vector<GLuint> bufferIds;
  std::vector<Slot> slots;
  int writeIndex = 0;
  int readIndex = 0;
  int64_t allocatedBytes = 0;
  ofShader toI420;
  Clock::time_point lastReadTime;
};

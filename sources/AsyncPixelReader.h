#pragma once
#include "ofFbo.h"
#include "ofPixels.h"

#include <cstdint>
#include <vector>

// Reads frame buffers back to the CPU without waiting for the GPU: each call starts the read of
// the current frame into one pixel-pack buffer of a ring and copies out the buffer read
// bufferCount - 1 calls earlier. Main thread, with the frame buffer's GL context current.
class AsyncPixelReader {
public:
  explicit AsyncPixelReader(int bufferCount);
  ~AsyncPixelReader();
  AsyncPixelReader(const AsyncPixelReader &) = delete;
  AsyncPixelReader &operator=(const AsyncPixelReader &) = delete;

  // imageType: 0 grey, 1 RGB, 2 RGBA (the toolkit's image types). True when pixels were
  // delivered, at the size the frame had when it was read. False for another image type, when
  // mapping fails, and while the buffer due has no frame yet (the first bufferCount - 1 calls,
  // and again after the frame's byte size changed); the pixels are then left as they were.
  bool readPixels(ofFbo &fbo, ofPixels &pixels, int imageType);

private:
  // What one buffer of the ring holds.
  struct Slot {
    bool filled = false;
    int width = 0;
    int height = 0;
    int channels = 0;
  };

  int bufferCount;
  std::vector<GLuint> bufferIds;
  std::vector<Slot> slots;
  int writeIndex = 0;
  int readIndex = 0;
  int64_t allocatedBytes = 0;
};

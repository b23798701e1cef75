#include "AsyncPixelReader.h"

#include <algorithm>

AsyncPixelReader::AsyncPixelReader(int bufferCount) : bufferCount(std::max(bufferCount, 1)) {}

AsyncPixelReader::~AsyncPixelReader() {
  if (!bufferIds.empty()) glDeleteBuffers(bufferCount, bufferIds.data());
}

bool AsyncPixelReader::readPixels(ofFbo &fbo, ofPixels &pixels, int imageType) {
  if (bufferIds.empty()) {
    bufferIds.resize(bufferCount);
    slots.resize(bufferCount);
    glGenBuffers(bufferCount, bufferIds.data());
  }
  if (imageType < 0 || imageType > 2) return false;
  // Core profile has no luminance format: grey is read from the red channel.
  static const GLenum formats[] = {GL_RED, GL_RGB, GL_RGBA};
  static const int channelCounts[] = {1, 3, 4};
  GLenum format = formats[imageType];
  int channels = channelCounts[imageType];
  int width = int(fbo.getWidth());
  int height = int(fbo.getHeight());
  if (!fbo.isAllocated() || width <= 0 || height <= 0) return false;

  writeIndex = (writeIndex + 1) % bufferCount;
  readIndex = (writeIndex + 1) % bufferCount;

  int64_t size = int64_t(channels) * width * height;
  if (size != allocatedBytes) {
    allocatedBytes = size;
    for (int i = 0; i < bufferCount; ++i) {
      glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[i]);
      glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(size), nullptr, GL_STREAM_READ);
      slots[i] = Slot{};  // a fresh store holds no frame
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }

  GLint previousReadFramebuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousReadFramebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo.getId());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);  // rows are packed without padding
  glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[writeIndex]);
  glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, nullptr);
  slots[writeIndex] = Slot{true, width, height, channels};

  bool delivered = false;
  const Slot &due = slots[readIndex];
  if (due.filled) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[readIndex]);
    if (const void *data = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY)) {
      pixels.setFromPixels(static_cast<const uint8_t *>(data), due.width, due.height, due.channels);
      delivered = true;
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousReadFramebuffer));
  return delivered;
}

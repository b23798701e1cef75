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

  // From the texture rather than the frame buffer object: textures are shared between the
  // windows' contexts, frame buffer objects are not. Texture rows are stored top row first.
  const ofTextureData &texture = fbo.getTexture().getTextureData();
  GLint previousTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glBindTexture(texture.textureTarget, texture.textureID);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);  // rows are packed without padding
  glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[writeIndex]);
  glGetTexImage(texture.textureTarget, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(texture.textureTarget, GLuint(previousTexture));
  slots[writeIndex] = Slot{true, width, height, channels, Clock::now()};

  bool delivered = slots[readIndex].filled && deliver(readIndex, pixels);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  return delivered;
}

bool AsyncPixelReader::readNext(ofPixels &pixels) {
  // Oldest first: the buffer after the one just delivered, round to the latest read.
  for (int i = 0; i < int(slots.size()); ++i) {
    int index = (readIndex + i) % bufferCount;
    if (!slots[index].filled) continue;
    bool delivered = deliver(index, pixels);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return delivered;
  }
  return false;
}

void AsyncPixelReader::reset() {
  for (auto &slot : slots) slot.filled = false;
}

bool AsyncPixelReader::deliver(int index, ofPixels &pixels) {
  Slot &slot = slots[index];
  slot.filled = false;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[index]);
  const void *data = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
  if (!data) return false;
  pixels.setFromPixels(static_cast<const uint8_t *>(data), slot.width, slot.height, slot.channels);
  lastReadTime = slot.readTime;
  glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  return true;
}

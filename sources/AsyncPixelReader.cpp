#include "AsyncPixelReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
bool softwareRenderer() {
  const char *renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  for (const char *name : {"llvmpipe", "softpipe", "SwiftShader"})
    if (std::strstr(renderer, name)) return true;
  return false;
}
} // namespace

AsyncPixelReader::AsyncPixelReader(int bufferCount, Storage storage)
    : bufferCount(std::max(bufferCount, 1)), storage(storage) {}

AsyncPixelReader::~AsyncPixelReader() {
  if (!bufferIds.empty()) glDeleteBuffers(bufferCount, bufferIds.data());
}

bool AsyncPixelReader::readPixels(ofFbo &fbo, ofPixels &pixels, int imageType) {
  if (slots.empty()) {
    if (storage == Storage::Auto) storage = softwareRenderer() ? Storage::ClientMemory : Storage::PackBuffers;
    slots.resize(bufferCount);
    if (storage == Storage::PackBuffers) {
      bufferIds.resize(bufferCount);
      glGenBuffers(bufferCount, bufferIds.data());
    }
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
      slots[i].filled = false;  // a fresh store holds no frame
      if (storage != Storage::PackBuffers) continue;
      glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[i]);
      glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(size), nullptr, GL_STREAM_READ);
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
  Slot &slot = slots[writeIndex];
  if (storage == Storage::PackBuffers) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[writeIndex]);
    glGetTexImage(texture.textureTarget, 0, format, GL_UNSIGNED_BYTE, nullptr);
  } else {
    // Storage handed in by an earlier delivery is kept when it has the size.
    if (slot.pixels.getWidth() != width || slot.pixels.getHeight() != height || slot.pixels.getNumChannels() != channels)
      slot.pixels.allocate(width, height, channels);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glGetTexImage(texture.textureTarget, 0, format, GL_UNSIGNED_BYTE, slot.pixels.getData());
  }
  glBindTexture(texture.textureTarget, GLuint(previousTexture));
  slot.filled = true;
  slot.width = width;
  slot.height = height;
  slot.channels = channels;
  slot.readTime = Clock::now();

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
  if (storage == Storage::ClientMemory) {
    std::swap(slot.pixels, pixels);
    lastReadTime = slot.readTime;
    return true;
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[index]);
  const void *data = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
  if (!data) return false;
  pixels.setFromPixels(static_cast<const uint8_t *>(data), slot.width, slot.height, slot.channels);
  lastReadTime = slot.readTime;
  glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  return true;
}

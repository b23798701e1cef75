#include "AsyncPixelReader.h"

#include "ofGraphics.h"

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

// Each fragment of a width x height * 3 / 2 target is one byte of the planes: a Y value of the
// picture's pixel, or a U or V value of a 2 x 2 block (the linear sample at the block's centre
// is the block's mean). Float arithmetic, exact at these sizes: a software renderer divides
// integers one lane at a time.
const char *const I420Program = R"(#version 150
uniform sampler2D frame;
uniform vec2 size;
out vec4 outputColor;
const vec3 luma = vec3(0.2126, 0.7152, 0.0722);
void main() {
  vec2 at = floor(gl_FragCoord.xy);
  if (at.y < size.y) {
    vec3 rgb = texture(frame, (at + 0.5) / size).rgb;
    outputColor = vec4((16.0 + 219.0 * dot(rgb, luma)) / 255.0, 0.0, 0.0, 1.0);
    return;
  }
  float planeSize = size.x * size.y * 0.25, halfWidth = size.x * 0.5;
  float index = (at.y - size.y) * size.x + at.x;
  float v = step(planeSize, index);  // 0: the U plane, 1: the V plane
  index -= v * planeSize;
  float row = floor((index + 0.5) / halfWidth);
  vec2 block = vec2(index - row * halfWidth, row);
  vec3 rgb = texture(frame, (block * 2.0 + 1.0) / size).rgb;
  float y = dot(rgb, luma);
  float difference = mix((rgb.b - y) / 1.8556, (rgb.r - y) / 1.5748, v);
  outputColor = vec4((128.0 + 224.0 * difference) / 255.0, 0.0, 0.0, 1.0);
}
)";

GLenum formatOf(int channels) { return channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA; }

// Into the bound pixel-pack buffer at offset 0 when destination is null. Texture rows are
// stored top row first.
void readTexture(const ofTexture &texture, int channels, void *destination) {
  const ofTextureData &data = texture.getTextureData();
  GLint previousTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glBindTexture(data.textureTarget, data.textureID);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);  // rows are packed without padding
  glGetTexImage(data.textureTarget, 0, formatOf(channels), GL_UNSIGNED_BYTE, destination);
  glBindTexture(data.textureTarget, GLuint(previousTexture));
}
} // namespace

AsyncPixelReader::AsyncPixelReader(int bufferCount, Storage storage)
    : bufferCount(std::max(bufferCount, 1)), storage(storage) {}

AsyncPixelReader::~AsyncPixelReader() {
  if (!bufferIds.empty()) glDeleteBuffers(bufferCount, bufferIds.data());
}

bool AsyncPixelReader::convertsOnGpu() {
  if (storage == Storage::Auto) storage = softwareRenderer() ? Storage::ClientMemory : Storage::PackBuffers;
  return storage == Storage::PackBuffers;
}

bool AsyncPixelReader::readPixels(ofFbo &fbo, ofPixels &pixels, int imageType, int width, int height) {
  if (slots.empty()) {
    convertsOnGpu();  // settles the storage
    slots.resize(bufferCount);
    if (storage == Storage::PackBuffers) {
      bufferIds.resize(bufferCount);
      glGenBuffers(bufferCount, bufferIds.data());
    }
  }
  if (imageType < 0 || imageType > ImageI420) return false;
  // Core profile has no luminance format: grey is read from the red channel.
  static const int channelCounts[] = {1, 3, 4, 1};
  int channels = channelCounts[imageType];
  bool i420 = imageType == ImageI420;
  int frameWidth = int(fbo.getWidth()), frameHeight = int(fbo.getHeight());
  if (!fbo.isAllocated() || frameWidth <= 0 || frameHeight <= 0) return false;
  if (width <= 0 || height <= 0) {
    width = frameWidth;
    height = frameHeight;
  }
  if (i420) {
    width &= ~1;
    height &= ~1;
    if (width == 0 || height == 0) return false;
  }
  int rows = i420 ? height * 3 / 2 : height;

  writeIndex = (writeIndex + 1) % bufferCount;
  readIndex = (writeIndex + 1) % bufferCount;

  int64_t size = int64_t(channels) * width * rows;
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

  Slot &slot = slots[writeIndex];
  slot.width = width;
  slot.height = rows;
  slot.channels = channels;
  // From textures rather than frame buffer objects: textures are shared between the windows'
  // contexts, frame buffer objects are not.
  const ofTexture *source = &fbo.getTexture();
  if (i420 || width != frameWidth || height != frameHeight) {
    drawCopy(fbo, slot, i420);
    source = &slot.copy->getTexture();
  }
  if (storage == Storage::PackBuffers) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, bufferIds[writeIndex]);
    readTexture(*source, channels, nullptr);
  } else {
    // Storage handed in by an earlier delivery is kept when it has the size.
    if (slot.pixels.getWidth() != width || slot.pixels.getHeight() != rows || slot.pixels.getNumChannels() != channels)
      slot.pixels.allocate(width, rows, channels);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    readTexture(*source, channels, slot.pixels.getData());
  }
  slot.filled = true;
  slot.readTime = Clock::now();

  bool delivered = slots[readIndex].filled && deliver(readIndex, pixels);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  return delivered;
}

void AsyncPixelReader::drawCopy(const ofFbo &fbo, Slot &slot, bool i420) {
  GLint format = i420 ? GL_R8 : GL_RGBA8;
  if (!slot.copy) slot.copy = std::make_unique<ofFbo>();
  if (int(slot.copy->getWidth()) != slot.width || int(slot.copy->getHeight()) != slot.height ||
      slot.copy->getTexture().getTextureData().glInternalFormat != format)
    slot.copy->allocate(slot.width, slot.height, format);
  if (i420 && !toI420.isLoaded()) toI420.setupShaderFromSource(ofGetStandardVertexShaderSource(), I420Program);
  // The frame's own colours and alpha, whatever the drawing state.
  ofFloatColor colour = ofGetStyleColor();
  ofBlendMode blending = ofGetBlendMode();
  ofSetColor(255);
  ofEnableBlendMode(OF_BLENDMODE_DISABLED);
  slot.copy->begin();
  if (i420) {
    toI420.begin();
    toI420.setUniformTexture("frame", fbo.getTexture(), 0);
    toI420.setUniform2f("size", float(slot.width), float(slot.height / 3 * 2));
    ofDrawRectangle(0, 0, float(slot.width), float(slot.height));
    toI420.end();
  } else {
    fbo.draw(0, 0, float(slot.width), float(slot.height));
  }
  slot.copy->end();
  ofEnableBlendMode(blending);
  ofSetColor(colour);
}

bool AsyncPixelReader::readNext(ofPixels &pixels) {
  // Oldest first: the slot after the one just delivered, round to the latest read.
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

#pragma once
#include "ofTexture.h"

#include <cstdint>

// An off-screen RGBA frame buffer with one colour texture. Framebuffer objects are not
// shared between GL contexts: begin/end an ofFbo only in the context that allocated it;
// its texture may be drawn in any context that shares with it.
class ofFbo {
public:
  ofFbo() = default;
  ~ofFbo();
  ofFbo(const ofFbo &) = delete;
  ofFbo &operator=(const ofFbo &) = delete;

  // Starts transparent black. With numSamples above 0, drawing lands in a multisampled buffer
  // of that many samples (at most what the GL implementation supports) that end() resolves
  // into the texture.
  // A name reserved on the texture beforehand (getTexture().reserveName()) is kept.
  void allocate(int width, int height, GLint internalFormat = GL_RGBA8, int numSamples = 0);
  // The samples per pixel actually allocated; 0 without multisampling.
  int getNumSamples() const { return samples; }
  bool isAllocated() const { return fboId != 0; }
  // Clears the content to transparent black (the buffer stays allocated).
  void clear();
  // Drawing between begin and end lands in the frame buffer, with (0, 0) at its top left.
  void begin();
  void end();
  // How many times drawing into it began, allocation included: whether anything drew into it
  // since a moment.
  uint64_t getDrawCount() const { return drawCount; }
  // Replaces the content with RGB or RGBA pixels of exactly the buffer's size, as they are (RGB
  // ones opaque), without a drawing pass. Counts as drawing into it. False, and nothing
  // changes, for other pixels.
  bool loadData(const ofPixels &pixels);
  float getWidth() const { return texture.getWidth(); }
  float getHeight() const { return texture.getHeight(); }
  ofTexture &getTexture() { return texture; }
  const ofTexture &getTexture() const { return texture; }
  GLuint getId() const { return fboId; }
  // Rows top to bottom. Pixels already sized to the buffer with 1 or 3 channels are filled
  // in that format; otherwise they become RGBA.
  void readToPixels(ofPixels &pixels) const;
  void draw(float x, float y) const;
  void draw(float x, float y, float w, float h) const;

private:
  void release();
  void allocateMultisampled(int numSamples);
  GLuint fboId = 0;
  // The multisampled frame buffer and its colour buffer, when samples > 0.
  GLuint multisampledId = 0, multisampledColor = 0;
  int samples = 0;
  GLFWwindow *owner = nullptr;  // the context the frame buffer object belongs to
  bool begun = false;
  uint64_t drawCount = 0;
  ofTexture texture;
};

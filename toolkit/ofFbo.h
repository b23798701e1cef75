#pragma once
#include "ofTexture.h"

// An off-screen RGBA frame buffer with one colour texture. Framebuffer objects are not
// shared between GL contexts: begin/end an ofFbo only in the context that allocated it;
// its texture may be drawn in any context that shares with it.
class ofFbo {
public:
  ofFbo() = default;
  ~ofFbo();
  ofFbo(const ofFbo &) = delete;
  ofFbo &operator=(const ofFbo &) = delete;

  void allocate(int width, int height, GLint internalFormat = GL_RGBA8, int numSamples = 0);
  bool isAllocated() const { return fboId != 0; }
  void clear();
  // Drawing between begin and end lands in the frame buffer, with (0, 0) at its top left.
  void begin();
  void end();
  float getWidth() const { return texture.getWidth(); }
  float getHeight() const { return texture.getHeight(); }
  ofTexture &getTexture() { return texture; }
  const ofTexture &getTexture() const { return texture; }
  GLuint getId() const { return fboId; }
  void readToPixels(ofPixels &pixels) const;
  void draw(float x, float y) const;
  void draw(float x, float y, float w, float h) const;

private:
  void release();
  GLuint fboId = 0;
  ofTexture texture;
};

#pragma once
#include "ofGLHeaders.h"
#include "ofPixels.h"
#include <memory>

struct ofTextureData {
  GLuint textureID = 0;
  GLenum textureTarget = GL_TEXTURE_2D;
  GLint glInternalFormat = GL_RGBA8;
  int width = 0, height = 0;
  // Textures store the top image row at t = 0; drawing maps t = 0 to the top edge.
  bool flipped = false;
};

// A 2-D texture with normalised coordinates. Copies share the GL object; the last copy deletes it.
class ofTexture {
public:
  // Linear filtering, clamped to the edge. Needs a current GL context.
  void allocate(int width, int height, GLint internalFormat = GL_RGBA8);
  void allocate(const ofPixels &pixels);
  void loadData(const ofPixels &pixels);
  // format: GL_RED, GL_RGB or GL_RGBA of 8-bit data, rows top to bottom.
  void loadData(const uint8_t *data, int width, int height, GLenum format);
  // Replaces the texels of the rectangle (x, y, width, height) of an allocated 8-bit texture.
  void loadSubData(const uint8_t *data, int x, int y, int width, int height, GLenum format);
  void clear();
  // Takes a GL name now and its storage at the next allocate, which keeps the name: views can
  // hold the name before anything is drawn into it (until then it samples black). A reserved
  // texture is not allocated.
  void reserveName();
  bool isAllocated() const { return handle != nullptr && data.width > 0; }
  float getWidth() const { return data.width; }
  float getHeight() const { return data.height; }
  const ofTextureData &getTextureData() const { return data; }
  ofTextureData &getTextureData() { return data; }
  GLuint getId() const { return data.textureID; }

  void bind(int unit = 0) const;
  void unbind(int unit = 0) const;
  void setTextureMinMagFilter(GLint minFilter, GLint magFilter);
  void setTextureWrap(GLint wrapS, GLint wrapT);
  // 8-bit grey for single-channel textures, RGBA otherwise.
  void readToPixels(ofPixels &pixels) const;

  void draw(float x, float y) const;
  void draw(float x, float y, float w, float h) const;
  // Draws the sub-rectangle (sx, sy, sw, sh), in texels, into (x, y, w, h).
  void drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) const;

private:
  void setParameters(GLenum nameA, GLint valueA, GLenum nameB, GLint valueB);
  struct Handle;
  std::shared_ptr<Handle> handle;
  ofTextureData data;
};

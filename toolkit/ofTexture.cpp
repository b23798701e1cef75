/*
 * Creates, fills, reads back and draws 2-D textures whose GL name is owned by a shared Handle,
 * while size and format sit in each object's own ofTextureData. Pixel uploads go through loadData,
 * which allocates storage when the present one does not fit, and end in loadSubData. Allocation
 * and reserveName check for a current context and clear the object without one; the other GL calls
 * expect the caller to have one. Most calls that bind a texture leave unit 0 unbound afterwards.
 */
#include "ofTexture.h"

#include "ofGraphics.h"
#include "ofLog.h"

// Owns one GL name. Copies of a texture hold the same Handle, so the name is deleted once, when
// the last of them lets go.
struct ofTexture::Handle {
  GLuint id = 0;
  ~Handle() {
    // Textures are shared between the window contexts; any current one may delete it.
    if (id && glfwGetCurrentContext()) glDeleteTextures(1, &id);
  }
};

namespace {
// Turns unsized formats into sized ones before they are stored, because pixelFormatOf and
// pixelTypeOf recognise single-channel, three-channel and float storage by the sized names. GL_RED
// becomes GL_R8, for example; left as it was, it would be taken for RGBA.
GLint sizedFormat(GLint internalFormat) {
  switch (internalFormat) {
  case GL_RGBA: return GL_RGBA8;
  case GL_RGB: return GL_RGB8;
  case GL_RED:
  case GL_LUMINANCE: return GL_R8;
  default: return internalFormat;
  }
}

GLenum pixelFormatOf(GLint internalFormat) {
  switch (internalFormat) {
  case GL_R8:
  case GL_R16F:
  case GL_R32F: return GL_RED;
  case GL_RGB8:
  case GL_RGB16F:
  case GL_RGB32F: return GL_RGB;
  default: return GL_RGBA;
  }
}

GLenum pixelTypeOf(GLint internalFormat) {
  switch (internalFormat) {
  case GL_R16F:
  case GL_R32F:
  case GL_RGB16F:
  case GL_RGB32F:
  case GL_RGBA16F:
  case GL_RGBA32F: return GL_FLOAT;
  default: return GL_UNSIGNED_BYTE;
  }
}

// Channel counts other than 1 and 3 get four-channel storage.
GLint formatForChannels(int channels) { return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8; }
int channelsOf(GLenum format) { return format == GL_RED ? 1 : format == GL_RGB ? 3 : 4; }
} // namespace

void ofTexture::allocate(int width, int height, GLint internalFormat) {
  if (width <= 0 || height <= 0) {
    ofLogError("ofTexture") << "allocate(): invalid size " << width << "x" << height;
    clear();
    return;
  }
  if (!glfwGetCurrentContext()) {
    ofLogError("ofTexture") << "allocate(): no OpenGL context";
    clear();
    return;
  }
  GLint format = sizedFormat(internalFormat);
  // A reserved name gets its storage; an allocated texture is replaced, so copies keep the old one.
  if (!handle || isAllocated()) reserveName();
  data = ofTextureData{};
  data.textureID = handle->id;
  data.glInternalFormat = format;
  data.width = width;
  data.height = height;

  glBindTexture(GL_TEXTURE_2D, handle->id);
  // Rows are tightly packed. With GL's default alignment of 4, an RGB row 3 pixels wide would be
  // read as 12 bytes instead of 9.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The null pointer reserves storage without filling it; the texels are undefined until something
  // is uploaded or rendered.
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, pixelFormatOf(format), pixelTypeOf(format), nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void ofTexture::allocate(const ofPixels &pixels) {
  allocate(pixels.getWidth(), pixels.getHeight(), formatForChannels(pixels.getNumChannels()));
}

void ofTexture::loadData(const ofPixels &pixels) {
  if (!pixels.isAllocated()) return;
  GLenum format = pixels.getNumChannels() == 1 ? GL_RED : pixels.getNumChannels() == 3 ? GL_RGB : GL_RGBA;
  loadData(pixels.getData(), pixels.getWidth(), pixels.getHeight(), format);
}

void ofTexture::loadData(const uint8_t *pixels, int width, int height, GLenum format) {
  if (!pixels || width <= 0 || height <= 0) return;
  // Float storage is replaced because the upload is 8-bit. A change of channel count alone keeps
  // the storage and its format. Reallocating also puts filter and wrap back to linear and clamped,
  // so custom settings have to be applied after the load.
  if (!isAllocated() || data.width != width || data.height != height || pixelTypeOf(data.glInternalFormat) != GL_UNSIGNED_BYTE) {
    allocate(width, height, formatForChannels(channelsOf(format)));
    if (!isAllocated()) return;
  }
  loadSubData(pixels, 0, 0, width, height, format);
}

void ofTexture::loadSubData(const uint8_t *pixels, int x, int y, int width, int height, GLenum format) {
  // A rectangle that sticks out is ignored whole, not clipped: in a texture 256 wide, x = 250
  // takes a width of 6 but not 7.
  if (!pixels || !isAllocated() || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > data.width ||
      y + height > data.height)
    return;
  glBindTexture(GL_TEXTURE_2D, data.textureID);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void ofTexture::reserveName() {
  if (!glfwGetCurrentContext()) {
    ofLogError("ofTexture") << "reserveName(): no OpenGL context";
    clear();
    return;
  }
  // Only this object moves to the new name; copies keep the old Handle and its texture.
  handle = std::make_shared<Handle>();
  glGenTextures(1, &handle->id);
  // The width goes back to 0, which is what makes isAllocated() false until allocate gives the
  // name its storage.
  data = ofTextureData{};
  data.textureID = handle->id;
}

void ofTexture::clear() {
  handle.reset();
  data = ofTextureData{};
}

void ofTexture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(data.textureTarget, data.textureID);
  // Unit 0 is made active again because the rest of this code binds without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
}

void ofTexture::unbind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(data.textureTarget, 0);
  glActiveTexture(GL_TEXTURE0);
}

void ofTexture::setTextureMinMagFilter(GLint minFilter, GLint magFilter) {
  setParameters(GL_TEXTURE_MIN_FILTER, minFilter, GL_TEXTURE_MAG_FILTER, magFilter);
}

void ofTexture::setTextureWrap(GLint wrapS, GLint wrapT) { setParameters(GL_TEXTURE_WRAP_S, wrapS, GL_TEXTURE_WRAP_T, wrapT); }

void ofTexture::setParameters(GLenum nameA, GLint valueA, GLenum nameB, GLint valueB) {
  // A texture that is only reserved ignores filter and wrap settings; allocate would overwrite
  // them anyway.
  if (!isAllocated()) return;
  glBindTexture(GL_TEXTURE_2D, data.textureID);
  glTexParameteri(GL_TEXTURE_2D, nameA, valueA);
  glTexParameteri(GL_TEXTURE_2D, nameB, valueB);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void ofTexture::readToPixels(ofPixels &pixels) const {
  if (!isAllocated()) return;
  // Float textures are read back as 8-bit; grey stays grey, everything else comes back RGBA.
  int channels = pixelFormatOf(data.glInternalFormat) == GL_RED ? 1 : 4;
  pixels.allocate(data.width, data.height, channels);
  glBindTexture(GL_TEXTURE_2D, data.textureID);
  // Packs rows without padding, as the destination expects: a grey row 5 pixels wide takes 5
  // bytes, not 8.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.getData());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void ofTexture::draw(float x, float y) const { draw(x, y, float(data.width), float(data.height)); }

void ofTexture::draw(float x, float y, float w, float h) const { ofGraphicsInternal::drawTexture(*this, x, y, w, h); }

void ofTexture::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) const {
  ofGraphicsInternal::drawTextureRegion(*this, x, y, w, h, sx, sy, sw, sh);
}

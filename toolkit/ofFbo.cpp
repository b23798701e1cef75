/*
 * Renders off screen into a texture through a frame buffer object, optionally by way of a
 * multisampled buffer. Allocation makes the texture first, attaches it, then tries the
 * multisampled pair. begin() pushes the buffer to draw into as the render target, and end()
 * resolves the samples into the texture before popping it, so multisampled drawing shows in the
 * texture only after end(). The context recorded at allocation decides where release() deletes the
 * objects.
 */
#include "ofFbo.h"

#include "ofGraphics.h"
#include "ofLog.h"

#include <algorithm>

ofFbo::~ofFbo() { release(); }

// Puts every handle back to zero, so it may run again or on an object never allocated; allocate()
// and the destructor both rely on that.
void ofFbo::release() {
  if (fboId) {
    // Frame buffer objects live in the context that made them: delete there, and only while
    // that context exists (destroying a context takes its objects with it).
    GLFWwindow *current = glfwGetCurrentContext();
    auto remove = [this] {
      glDeleteFramebuffers(1, &fboId);
      if (multisampledId) glDeleteFramebuffers(1, &multisampledId);
      if (multisampledColor) glDeleteRenderbuffers(1, &multisampledColor);
    };
    if (current == owner) {
      remove();
    } else if (ofGraphicsInternal::isContextAlive(owner)) {
      glfwMakeContextCurrent(owner);
      remove();
      glfwMakeContextCurrent(current);
    }
  }
  fboId = 0;
  multisampledId = 0;
  multisampledColor = 0;
  samples = 0;
  owner = nullptr;
  // A reserved texture name stays for the allocation to fill.
  if (texture.isAllocated()) texture.clear();
}

void ofFbo::allocate(int width, int height, GLint internalFormat, int numSamples) {
  release();
  texture.allocate(width, height, internalFormat);
  // Without a texture fboId stays 0, so isAllocated() reports the failure.
  if (!texture.isAllocated()) return;
  owner = glfwGetCurrentContext();

  GLint previous = 0;
  // The caller's binding is put back below, so allocating while another frame buffer is bound
  // leaves that one bound.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fboId);
  glBindFramebuffer(GL_FRAMEBUFFER, fboId);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getId(), 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawCount++;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    ofLogError("ofFbo") << "allocate(): frame buffer " << width << "x" << height << " incomplete (status 0x" << std::hex
                        << status << ")";
    release();
    return;
  }
  if (numSamples > 0) allocateMultisampled(numSamples);
}

void ofFbo::allocateMultisampled(int numSamples) {
  // Asking for more samples than the implementation has would leave the buffer incomplete.
  GLint maximum = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maximum);
  int wanted = std::min(numSamples, int(maximum));
  if (wanted <= 0) return;
  int width = texture.getTextureData().width, height = texture.getTextureData().height;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenRenderbuffers(1, &multisampledColor);
  glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor);
  // The same size and format as the texture, so that end() can resolve one into the other.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, texture.getTextureData().glInternalFormat, width, height);
  GLint granted = 0;
  // The driver may grant more samples than were asked for, so the real number is read back.
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &multisampledId);
  glBindFramebuffer(GL_FRAMEBUFFER, multisampledId);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    samples = int(granted);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The plain buffer still works: drawing goes there without multisampling.
    ofLogError("ofFbo") << "allocate(): " << wanted << " samples unavailable (status 0x" << std::hex << status << ")";
    glDeleteFramebuffers(1, &multisampledId);
    glDeleteRenderbuffers(1, &multisampledColor);
    // Zeroed ids send begin() and end() back to the plain buffer.
    multisampledId = multisampledColor = 0;
  }
}

void ofFbo::clear() {
  if (!isAllocated()) return;
  // Going through begin() and end() clears the multisampled buffer and, by the resolve, the
  // texture as well.
  begin();
  ofClear(0, 0, 0, 0);
  end();
}

bool ofFbo::loadData(const ofPixels &pixels) {
  int channels = pixels.getNumChannels();
  if (!isAllocated() || !pixels.isAllocated() || (channels != 3 && channels != 4) ||
      pixels.getWidth() != texture.getTextureData().width || pixels.getHeight() != texture.getTextureData().height)
    return false;
  texture.loadSubData(pixels.getData(), 0, 0, pixels.getWidth(), pixels.getHeight(), channels == 3 ? GL_RGB : GL_RGBA);
  drawCount++;
  return true;
}

void ofFbo::begin() {
  if (!isAllocated()) {
    ofLogError("ofFbo") << "begin() on an unallocated frame buffer";
    return;
  }
  // While it exists, the multisampled buffer takes the drawing instead of the texture's own.
  ofPushRenderTarget({multisampledId ? multisampledId : fboId, texture.getTextureData().width,
                      texture.getTextureData().height, true});
  begun = true;
  drawCount++;
}

void ofFbo::end() {
  // A begin() on an unallocated buffer pushes nothing; popping after it would take away a target
  // that someone else pushed.
  if (!begun) return;
  begun = false;
  if (multisampledId) {
    int width = texture.getTextureData().width, height = texture.getTextureData().height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampledId);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fboId);
    // Resolving samples allows no scaling, so both rectangles are equal.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  ofPopRenderTarget();
}

void ofFbo::readToPixels(ofPixels &pixels) const {
  if (!isAllocated()) return;
  int w = texture.getTextureData().width, h = texture.getTextureData().height;
  // An RGB or grey buffer of the right size is filled as it is; anything else becomes RGBA.
  int channels = pixels.getWidth() == w && pixels.getHeight() == h ? pixels.getNumChannels() : 4;
  // Two channels have no format below, so such a buffer is reallocated as RGBA even when its size
  // fits.
  if (channels != 1 && channels != 3) channels = 4;
  if (pixels.getWidth() != w || pixels.getHeight() != h || pixels.getNumChannels() != channels) pixels.allocate(w, h, channels);

  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  // Reads the plain buffer, since glReadPixels cannot read a multisampled one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fboId);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Rows are written without padding; the default alignment of 4 would stretch a row of 5 RGB
  // pixels from 15 to 16 bytes and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A single channel receives the red component, not a grey mixed from all three.
  GLenum format = channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA;
  glReadPixels(0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels.getData());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}

void ofFbo::draw(float x, float y) const { texture.draw(x, y); }
void ofFbo::draw(float x, float y, float w, float h) const { texture.draw(x, y, w, h); }

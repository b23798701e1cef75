#include "ofFbo.h"

#include "ofGraphics.h"
#include "ofLog.h"

ofFbo::~ofFbo() { release(); }

void ofFbo::release() {
  if (fboId) {
    // Frame buffer objects live in the context that made them: delete there, and only while
    // that context exists (destroying a context takes its objects with it).
    GLFWwindow *current = glfwGetCurrentContext();
    if (current == owner) {
      glDeleteFramebuffers(1, &fboId);
    } else if (ofGraphicsInternal::isContextAlive(owner)) {
      glfwMakeContextCurrent(owner);
      glDeleteFramebuffers(1, &fboId);
      glfwMakeContextCurrent(current);
    }
  }
  fboId = 0;
  owner = nullptr;
  texture.clear();
}

void ofFbo::allocate(int width, int height, GLint internalFormat, int /*numSamples*/) {
  release();
  texture.allocate(width, height, internalFormat);
  if (!texture.isAllocated()) return;
  owner = glfwGetCurrentContext();

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fboId);
  glBindFramebuffer(GL_FRAMEBUFFER, fboId);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getId(), 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    ofLogError("ofFbo") << "allocate(): frame buffer " << width << "x" << height << " incomplete (status 0x" << std::hex
                        << status << ")";
    release();
  }
}

void ofFbo::clear() {
  if (!isAllocated()) return;
  begin();
  ofClear(0, 0, 0, 0);
  end();
}

void ofFbo::begin() {
  if (!isAllocated()) {
    ofLogError("ofFbo") << "begin() on an unallocated frame buffer";
    return;
  }
  ofPushRenderTarget({fboId, texture.getTextureData().width, texture.getTextureData().height, true});
  begun = true;
}

void ofFbo::end() {
  if (!begun) return;
  begun = false;
  ofPopRenderTarget();
}

void ofFbo::readToPixels(ofPixels &pixels) const {
  if (!isAllocated()) return;
  int w = texture.getTextureData().width, h = texture.getTextureData().height;
  // An RGB or grey buffer of the right size is filled as it is; anything else becomes RGBA.
  int channels = pixels.getWidth() == w && pixels.getHeight() == h ? pixels.getNumChannels() : 4;
  if (channels != 1 && channels != 3) channels = 4;
  if (pixels.getWidth() != w || pixels.getHeight() != h || pixels.getNumChannels() != channels) pixels.allocate(w, h, channels);

  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fboId);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  GLenum format = channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA;
  glReadPixels(0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels.getData());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}

void ofFbo::draw(float x, float y) const { texture.draw(x, y); }
void ofFbo::draw(float x, float y, float w, float h) const { texture.draw(x, y, w, h); }

/*
 * Renders an icon's picture into a 500 by 500 framebuffer, either plain or combined with a texture
 * by the mask shader. Both setters redraw at once: setIcon reloads the picture first, while
 * setTexture reuses the one already loaded.
 */
#include "app/ImageTexture.h"

#include "ofGraphics.h"

namespace {
constexpr int Size = 500;
}

ImageTexture::ImageTexture(std::shared_ptr<Icon> icon) : fbo(std::make_shared<ofFbo>()), icon(std::move(icon)) {
  maskShader.load("shaders/Mask");
  fbo->allocate(Size, Size, GL_RGBA);
}

void ImageTexture::setIcon(std::shared_ptr<Icon> newIcon) {
  icon = std::move(newIcon);
  loadImage();
  if (texture)
    drawMasked();
  else
    drawPlain();
}

void ImageTexture::setTexture(std::shared_ptr<Texture> newTexture) {
  texture = std::move(newTexture);
  if (texture)
    drawMasked();
  else
    drawPlain();
}

void ImageTexture::loadImage() {
  fbo->allocate(Size, Size, GL_RGBA);
  // Cleared first, so that a null icon leaves the image unallocated, which is what both draw
  // methods test.
  image.clear();
  if (icon) image.load(icon->path);
  if (image.isAllocated()) image.getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
  fbo->getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
}

void ImageTexture::drawPlain() {
  fbo->begin();
  ofClear(0, 0, 0, 0);
  if (image.isAllocated()) image.draw(0, 0, Size, Size);
  fbo->end();
}

// Callers must have checked that texture is not null, since it is dereferenced here.
void ImageTexture::drawMasked() {
  // Without its program or a picture there is nothing to mask: the plain picture stands in.
  if (!maskShader.isLoaded() || !image.isAllocated() || !texture->fbo.isAllocated()) {
    drawPlain();
    return;
  }
  fbo->begin();
  maskShader.begin();
  ofClear(0, 0, 0, 0);
  // Units 4 and 8 keep the two samplers apart from each other and from unit 0.
  maskShader.setUniformTexture("tex", texture->fbo.getTexture(), 4);
  maskShader.setUniformTexture("maskTex", image.getTexture(), 8);
  maskShader.setUniform1f("blend", 1);
  image.getTexture().draw(0, 0, Size, Size);
  maskShader.end();
  fbo->end();
}

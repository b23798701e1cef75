/*
 * Draws an icon into an offscreen picture, either as it is or as a mask over a texture. The
 * constructor only stores the icon; its pixels arrive through setIcon or loadImage. setIcon and
 * setTexture both redraw at once, choosing the masked drawing whenever a texture is set.
 */
#include "core/ImageTexture.h"

#include "ofGraphics.h"

namespace {
constexpr int Size = 500;
}

ImageTexture::ImageTexture(std::shared_ptr<Icon> icon) : frameBuffer(std::make_shared<ofFbo>()), currentIcon(std::move(icon)) {
  maskShader.load("shaders/Mask");
  frameBuffer->allocate(Size, Size, GL_RGBA);
}

void ImageTexture::setIcon(std::shared_ptr<Icon> newIcon) {
  currentIcon = std::move(newIcon);
  loadImage();
  if (maskTexture)
    drawMasked();
  else
    drawPlain();
}

void ImageTexture::setTexture(std::shared_ptr<Texture> newTexture) {
  maskTexture = std::move(newTexture);
  if (maskTexture)
    drawMasked();
  else
    drawPlain();
}

// Allocates again because release() leaves an unallocated buffer. The old icon is cleared first,
// so a missing or unreadable one gives a transparent picture. Nothing is drawn here.
void ImageTexture::loadImage() {
  frameBuffer->allocate(Size, Size, GL_RGBA);
  iconImage.clear();
  if (currentIcon) iconImage.load(currentIcon->path);
  if (iconImage.isAllocated()) iconImage.getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
  frameBuffer->getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
}

// Swaps in a new buffer object, so whoever still holds the old pointer keeps its picture.
void ImageTexture::release() {
  frameBuffer = std::make_shared<ofFbo>();
  iconImage.clear();
}

void ImageTexture::drawPlain() {
  frameBuffer->begin();
  ofClear(0, 0, 0, 0);
  if (iconImage.isAllocated()) iconImage.draw(0, 0, Size, Size);
  frameBuffer->end();
}

// Needs maskTexture to be set; setIcon and setTexture check that before calling.
void ImageTexture::drawMasked() {
  // Without its program or a picture there is nothing to mask: the plain picture stands in.
  if (!maskShader.isLoaded() || !iconImage.isAllocated() || !maskTexture->fbo.isAllocated()) {
    drawPlain();
    return;
  }
  frameBuffer->begin();
  maskShader.begin();
  ofClear(0, 0, 0, 0);
  maskShader.setUniformTexture("tex", maskTexture->fbo.getTexture(), 4);
  maskShader.setUniformTexture("maskTex", iconImage.getTexture(), 8);
  maskShader.setUniform1f("blend", 1);
  iconImage.getTexture().draw(0, 0, Size, Size);
  maskShader.end();
  frameBuffer->end();
}

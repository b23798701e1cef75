/*
 * Decodes the picture and draws it once into a frame buffer of its size; the constructor ignores
 * load's result, so callers test fbo.isAllocated().
 */
#include "core/Texture.h"

#include "ofGraphics.h"
#include "ofImage.h"

Texture::Texture(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) { load(); }

bool Texture::load() {
  ofImage image;
  if (!image.load(path)) return false;
  fbo.allocate(int(image.getWidth()), int(image.getHeight()), GL_RGBA);
  fbo.getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
  fbo.begin();
  ofClear(0, 0, 0, 0);
  image.draw(0, 0);
  fbo.end();
  return true;
}

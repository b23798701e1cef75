/*
 * Loads a picture and gives its texture mipmaps, leaving the texture id at 0 when loading fails.
 */
#include "app/Image.h"

Image::Image(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {
  // The parameter path has been moved from, so the member must be read.
  if (!image.load(this->path)) return;
  textureId = image.getTexture().getId();
  glBindTexture(GL_TEXTURE_2D, textureId);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

/*
 * Turns a picture file into a chain of shrinking pixel buffers, then uploads the chain as one
 * mipmapped texture. The constructors need a current OpenGL context.
 */
#include "core/Image.h"

#include <algorithm>

std::vector<ofPixels> Image::decode(const std::string &path) {
  std::vector<ofPixels> levels(1);
  if (!ofLoadImage(levels[0], path)) return {};
  // Each side halves, rounding down, but stays at least 1: 5 x 3 gives 2 x 1, then 1 x 1.
  while (levels.back().getWidth() > 1 || levels.back().getHeight() > 1) {
    const ofPixels &larger = levels.back();
    ofPixels smaller;
    smaller.allocate(std::max(1, larger.getWidth() / 2), std::max(1, larger.getHeight() / 2), larger.getNumChannels());
    if (!larger.resizeTo(smaller, OF_INTERPOLATE_NEAREST_NEIGHBOR)) break;
    levels.push_back(std::move(smaller));
  }
  return levels;
}

Image::Image(std::string name, std::string path) : Image(name, path, decode(path)) {}

Image::Image(std::string name, std::string path, const std::vector<ofPixels> &levels)
    : name(std::move(name)), path(std::move(path)) {
  if (levels.empty()) return;
  image.setFromPixels(levels[0]);
  textureId = image.getTexture().getId();
  glBindTexture(GL_TEXTURE_2D, textureId);
  // Rows are uploaded unpadded: at the default alignment of 4, a 5-pixel RGB row of 15 bytes would
  // be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t level = 1; level < levels.size(); level++) {
    const ofPixels &pixels = levels[level];
    GLenum format = pixels.getNumChannels() == 4 ? GL_RGBA : pixels.getNumChannels() == 3 ? GL_RGB : GL_RED;
    glTexImage2D(GL_TEXTURE_2D, GLint(level), image.getTexture().getTextureData().glInternalFormat, pixels.getWidth(),
                 pixels.getHeight(), 0, format, GL_UNSIGNED_BYTE, pixels.getData());
  }
  // A chain cut short by a failed resize would otherwise leave the texture incomplete under the
  // mipmap filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size() - 1));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

/*
 * Makes picture fixtures by asking a function for each pixel's colour and saving the four-channel
 * result.
 */
#include "support/TestPictures.h"

#include "ofImage.h"
#include "ofPixels.h"

#include <filesystem>
#include <stdexcept>

void writePicture(const std::string &path, int width, int height, const std::function<ofColor(int x, int y)> &colour) {
  ofPixels pixels;
  pixels.allocate(width, height, 4);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      ofColor c = colour(x, y);
      pixels.setColor(x, y, c.r, c.g, c.b, c.a);
    }
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Throws, so a test cannot go on without its picture.
  if (!ofSaveImage(pixels, path)) throw std::runtime_error("cannot write " + path);
}

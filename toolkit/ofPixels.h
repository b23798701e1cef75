#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pixel layouts and image kinds by their toolkit numbers.
enum ofPixelFormat { OF_PIXELS_GRAY = 0, OF_PIXELS_RGB = 2, OF_PIXELS_RGBA = 4 };
enum ofImageType { OF_IMAGE_GRAYSCALE = 0, OF_IMAGE_COLOR = 1, OF_IMAGE_COLOR_ALPHA = 2 };

// 8-bit pixels, rows top to bottom, 1 (grey), 3 (RGB) or 4 (RGBA) channels.
enum ofInterpolationMethod { OF_INTERPOLATE_NEAREST_NEIGHBOR = 1, OF_INTERPOLATE_BILINEAR = 2, OF_INTERPOLATE_BICUBIC = 3 };

class ofPixels {
public:
  void allocate(int width, int height, int channels);
  void setFromPixels(const uint8_t *data, int width, int height, int channels);
  // Takes data (width x height x channels bytes) as the pixels without copying them, and
  // hands the previous buffer back in data.
  void swapData(std::vector<uint8_t> &data, int width, int height, int channels);
  void clear();
  bool isAllocated() const { return !pixels.empty(); }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int getNumChannels() const { return channels; }
  ofPixelFormat getPixelFormat() const {
    return channels == 4 ? OF_PIXELS_RGBA : channels == 3 ? OF_PIXELS_RGB : OF_PIXELS_GRAY;
  }
  uint8_t *getData() { return pixels.data(); }
  const uint8_t *getData() const { return pixels.data(); }
  size_t size() const { return pixels.size(); }
  // Channel c of the pixel at (x, y).
  uint8_t at(int x, int y, int c) const { return pixels[(size_t(y) * width + x) * channels + c]; }
  void setColor(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // Resamples into dst at dst's own size (allocated beforehand with these channels); false
  // when either is empty or the channels differ. Colour is weighted by alpha, so transparent
  // pixels do not darken the edges they border. Nearest neighbour is a box filter: the nearest
  // pixel when enlarging, the mean of each block when shrinking by whole factors.
  bool resizeTo(ofPixels &dst, ofInterpolationMethod method = OF_INTERPOLATE_BICUBIC) const;

private:
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;
};

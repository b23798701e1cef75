/*
 * Keeps a tightly packed 8-bit image whose width, height and channel count change together with
 * its byte vector. Setting pixels copies into the existing storage when the shape matches, while
 * swapping exchanges the vectors themselves. An unusable shape passed to allocate empties the
 * image, and resizing or writing a pixel then does nothing.
 */
#include "ofPixels.h"

#include <cstring>
#include <stb_image_resize.h>

void ofPixels::allocate(int w, int h, int c) {
  if (w <= 0 || h <= 0 || (c != 1 && c != 3 && c != 4)) {
    clear();
    return;
  }
  width = w;
  height = h;
  channels = c;
  pixels.assign(size_t(w) * h * c, 0);
}

void ofPixels::setFromPixels(const uint8_t *data, int w, int h, int c) {
  // Same size (a movie's next frame): overwritten in place, without clearing first.
  if (w != width || h != height || c != channels || !isAllocated()) allocate(w, h, c);
  if (isAllocated() && data) std::memcpy(pixels.data(), data, pixels.size());
}

void ofPixels::swapData(std::vector<uint8_t> &data, int w, int h, int c) {
  if (w <= 0 || h <= 0 || (c != 1 && c != 3 && c != 4) || data.size() != size_t(w) * h * c) {
    setFromPixels(data.data(), w, h, c);
    return;
  }
  pixels.swap(data);
  width = w;
  height = h;
  channels = c;
}

void ofPixels::clear() {
  width = height = channels = 0;
  pixels.clear();
  // Clearing a vector keeps its capacity, so this asks for the memory back too.
  pixels.shrink_to_fit();
}

void ofPixels::setColor(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t *p = pixels.data() + (size_t(y) * width + x) * channels;
  if (channels == 1) {
    // The weights add up to 256, so the shift divides by their sum: white gives 255 * 256 >> 8 =
    // 255.
    p[0] = uint8_t((r * 77 + g * 150 + b * 29) >> 8);
    return;
  }
  p[0] = r;
  p[1] = g;
  p[2] = b;
  if (channels == 4) p[3] = a;
}

bool ofPixels::resizeTo(ofPixels &dst, ofInterpolationMethod method) const {
  if (!isAllocated() || !dst.isAllocated() || dst.channels != channels) return false;
  stbir_filter filter = method == OF_INTERPOLATE_NEAREST_NEIGHBOR ? STBIR_FILTER_BOX
                        : method == OF_INTERPOLATE_BILINEAR       ? STBIR_FILTER_TRIANGLE
                                                                  : STBIR_FILTER_DEFAULT;
  // The zero strides mean packed rows, and 3 is the index of alpha in RGBA.
  return stbir_resize_uint8_generic(getData(), width, height, 0, dst.getData(), dst.width, dst.height, 0, channels,
                                    channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, filter,
                                    STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}

#pragma once
#include "ofFileUtils.h"
#include "ofPixels.h"
#include "ofTexture.h"
#include <string>

enum ofImageQualityType { OF_IMAGE_QUALITY_BEST, OF_IMAGE_QUALITY_HIGH, OF_IMAGE_QUALITY_MEDIUM, OF_IMAGE_QUALITY_LOW };

// Pixels plus their texture. Loading reads PNG, JPEG, GIF (first frame), BMP and TGA; saving writes PNG or JPEG by extension.
class ofImage {
public:
  ofImage() = default;
  explicit ofImage(const std::string &path) { load(path); }
  bool load(const std::string &path);
  bool save(const std::string &path, ofImageQualityType quality = OF_IMAGE_QUALITY_BEST) const;
  void setFromPixels(const ofPixels &pixels);
  void setUseTexture(bool use) { useTexture = use; }
  // Copies the texture's current content into the pixels.
  void grabFromTexture(const ofTexture &texture);
  void resize(int width, int height);
  void update();
  void clear();
  bool isAllocated() const { return pixels.isAllocated(); }
  float getWidth() const { return pixels.getWidth(); }
  float getHeight() const { return pixels.getHeight(); }
  ofPixels &getPixels() { return pixels; }
  const ofPixels &getPixels() const { return pixels; }
  ofTexture &getTexture() { return texture; }
  const ofTexture &getTexture() const { return texture; }
  void draw(float x, float y) const;
  void draw(float x, float y, float w, float h) const;

private:
  ofPixels pixels;
  ofTexture texture;
  bool useTexture = true;
};

bool ofSaveImage(const ofPixels &pixels, const std::string &path, ofImageQualityType quality = OF_IMAGE_QUALITY_BEST);
enum ofImageFormat { OF_IMAGE_FORMAT_PNG, OF_IMAGE_FORMAT_JPEG };
// Encodes into memory; false (and the buffer untouched) when there is nothing to encode.
bool ofSaveImage(const ofPixels &pixels, ofBuffer &buffer, ofImageFormat format = OF_IMAGE_FORMAT_PNG,
                 ofImageQualityType quality = OF_IMAGE_QUALITY_BEST);
bool ofLoadImage(ofPixels &pixels, const std::string &path);

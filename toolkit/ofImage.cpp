/*
 * Reads and writes image files through stb, and keeps an image's pixels and its texture in step.
 * The pixels are the master copy: loading, resizing and grabbing from a texture all change them
 * first and end in update(), which uploads them if a GL context is current. Saving encodes the
 * whole picture in memory before any file is touched.
 */
#include "ofImage.h"

#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofUtils.h"

// The implementations come from Debian's libstb, which the GUI library already links.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
int jpegQuality(ofImageQualityType quality) {
  switch (quality) {
  case OF_IMAGE_QUALITY_BEST: return 100;
  case OF_IMAGE_QUALITY_HIGH: return 90;
  case OF_IMAGE_QUALITY_MEDIUM: return 75;
  default: return 55;
  }
}

// The encoder may call this many times for one picture, so it appends; context must point to the
// std::string that collects the output.
void appendBytes(void *context, void *data, int size) {
  auto *out = static_cast<std::string *>(context);
  out->append(static_cast<const char *>(data), size_t(size));
}

// Writes through a temporary file and a rename, so a failed save leaves any old file intact.
bool writeAtomically(const std::string &path, const std::string &bytes) {
  // The temporary file sits beside its destination, so the rename stays within one file system.
  // The process id keeps two programs saving the same path from sharing it.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Flushing brings out errors such as a full disk while the old file is still in place.
    if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  // On POSIX systems a rename replaces an existing file in one step, so readers see either the old
  // picture or the new one.
  std::filesystem::rename(temp, path, ec);
  if (ec) std::remove(temp.c_str());
  return !ec;
}
} // namespace

bool ofLoadImage(ofPixels &pixels, const std::string &path) {
  std::string file = ofToDataPath(path, true);
  int w = 0, h = 0, channels = 0;
  // Reads just the header, because the channel count must be known before choosing the format to
  // decode to.
  if (!stbi_info(file.c_str(), &w, &h, &channels)) {
    ofLogError("ofImage") << "couldn't load \"" << file << "\": " << (stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    return false;
  }
  // Grey with alpha has no pixel format of ours: widen it to RGBA.
  int wanted = channels == 2 ? 4 : channels;
  // stb sets channels to the count in the file, not the count delivered, so the code below relies
  // on wanted. A file with 2 channels arrives here with 4.
  unsigned char *data = stbi_load(file.c_str(), &w, &h, &channels, wanted);
  if (!data) {
    ofLogError("ofImage") << "couldn't load \"" << file << "\": " << (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    return false;
  }
  pixels.setFromPixels(data, w, h, wanted);
  stbi_image_free(data);
  return true;
}

bool ofSaveImage(const ofPixels &pixels, const std::string &path, ofImageQualityType quality) {
  std::string file = ofToDataPath(path, true);
  if (!pixels.isAllocated()) {
    ofLogError("ofImage") << "couldn't save \"" << file << "\": no pixels";
    return false;
  }
  // Lower-casing lets names such as "PHOTO.PNG" match the tests below.
  std::string ext = ofToLower(ofFilePath::getFileExt(file));
  std::string bytes;
  int w = pixels.getWidth(), h = pixels.getHeight(), c = pixels.getNumChannels();
  bool encoded = false;
  // The last argument is the row stride in bytes, with no padding between rows: 640 pixels of RGB
  // give 1920.
  if (ext == "png")
    encoded = stbi_write_png_to_func(appendBytes, &bytes, w, h, c, pixels.getData(), w * c) != 0;
  else if (ext == "jpg" || ext == "jpeg")
    encoded = stbi_write_jpg_to_func(appendBytes, &bytes, w, h, c, pixels.getData(), jpegQuality(quality)) != 0;
  else {
    ofLogError("ofImage") << "couldn't save \"" << file << "\": unsupported extension \"" << ext << "\"";
    return false;
  }
  if (!encoded || !writeAtomically(file, bytes)) {
    ofLogError("ofImage") << "couldn't save \"" << file << "\"";
    return false;
  }
  return true;
}

// Fails without logging and leaves buffer unchanged in that case. Any format other than PNG is
// encoded as JPEG, and quality applies only there.
bool ofSaveImage(const ofPixels &pixels, ofBuffer &buffer, ofImageFormat format, ofImageQualityType quality) {
  if (!pixels.isAllocated()) return false;
  std::string bytes;
  int w = pixels.getWidth(), h = pixels.getHeight(), c = pixels.getNumChannels();
  bool encoded = format == OF_IMAGE_FORMAT_PNG
                     ? stbi_write_png_to_func(appendBytes, &bytes, w, h, c, pixels.getData(), w * c) != 0
                     : stbi_write_jpg_to_func(appendBytes, &bytes, w, h, c, pixels.getData(), jpegQuality(quality)) != 0;
  if (!encoded) return false;
  buffer = ofBuffer(std::move(bytes));
  return true;
}

bool ofImage::load(const std::string &path) {
  // Decoding into a separate object means a failed load keeps the current picture.
  ofPixels loaded;
  if (!ofLoadImage(loaded, path)) return false;
  setFromPixels(loaded);
  return true;
}

bool ofImage::save(const std::string &path, ofImageQualityType quality) const { return ofSaveImage(pixels, path, quality); }

void ofImage::setFromPixels(const ofPixels &source) {
  pixels = source;
  update();
}

void ofImage::grabFromTexture(const ofTexture &source) {
  source.readToPixels(pixels);
  update();
}

void ofImage::resize(int width, int height) {
  // An image without pixels or a size that is not positive leaves everything as it was, with no
  // message.
  if (!pixels.isAllocated() || width <= 0 || height <= 0) return;
  ofPixels resized;
  resized.allocate(width, height, pixels.getNumChannels());
  // The pixels are replaced only after scaling succeeds.
  if (!pixels.resizeTo(resized)) return;
  pixels = std::move(resized);
  update();
}

void ofImage::update() {
  if (!useTexture || !pixels.isAllocated()) return;
  if (!glfwGetCurrentContext()) return;  // pixels only; a later update() makes the texture
  texture.loadData(pixels);
}

// Both are cleared directly, because update() returns early on unallocated pixels and would leave
// the old texture in place.
void ofImage::clear() {
  pixels.clear();
  texture.clear();
}

// Draws the texture alone, so pixels changed without an update() do not show.
void ofImage::draw(float x, float y) const { texture.draw(x, y); }
void ofImage::draw(float x, float y, float w, float h) const { texture.draw(x, y, w, h); }

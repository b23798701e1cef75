/*
 * Judges a file by the text after its last dot, ignoring case: "a.PNG" passes, while ".png" and
 * "png" do not.
 */
#include "core/ImageFiles.h"

#include "ofUtils.h"

bool isImageFileName(const std::string &fileName) {
  size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = ofToLower(fileName.substr(dot + 1));
  return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "gif" ||
         extension == "bmp" || extension == "tga";
}

#pragma once
#include "ofGLHeaders.h"
#include "ofImage.h"
#include <string>
#include <vector>

// One picture of the user interface, uploaded once with mipmaps so widgets can draw it small.
class Image {
public:
  Image(std::string name, std::string path);
  // From decode()'s levels; none leave the texture empty.
  Image(std::string name, std::string path, const std::vector<ofPixels> &levels);

  // The file's pixels followed by their mipmaps, each the mean of 2 x 2 pixels of the one before
  // (colour weighted by alpha) down to one pixel; empty when the file cannot be read. Made without OpenGL (so the service decodes
  // its files side by side), and on the CPU because a software GL compiles a program for its
  // first mipmap generation.
  static std::vector<ofPixels> decode(const std::string &path);

  std::string name;  // file name with its extension, the key of the cache
  std::string path;
  ofImage image;
  GLuint textureId = 0;  // the GUI's image handle; 0 when the file could not be loaded
};

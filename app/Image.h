#pragma once
#include "ofGLHeaders.h"
#include "ofImage.h"
#include <string>

// One picture of the user interface, uploaded once with mipmaps so widgets can draw it small.
class Image {
public:
  Image(std::string name, std::string path);

  std::string name;  // file name with its extension, the key of the cache
  std::string path;
  ofImage image;
  GLuint textureId = 0;  // the GUI's image handle; 0 when the file could not be loaded
};

#pragma once
#include "ofFbo.h"
#include <string>

// One picture of "shaders/textures", drawn once into its own frame buffer that repeats when sampled.
class Texture {
public:
  Texture(std::string name, std::string path);
  // False when the file is not a readable picture; the frame buffer then stays empty.
  bool load();

  std::string name;  // the file name up to its last "."
  std::string path;
  ofFbo fbo;
};

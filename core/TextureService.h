#pragma once
#include "core/ServiceContext.h"
#include "core/Texture.h"
#include <memory>
#include <string>
#include <vector>

// The catalogue of "shaders/textures" that shaders sample, sorted by name and loaded on the first
// request for the list or the names.
class TextureService : public ContextService<TextureService> {
public:
  std::vector<std::shared_ptr<Texture>> textures();
  std::vector<std::string> textureNames();
  // The first texture with exactly this name; does not load the catalogue.
  std::shared_ptr<Texture> textureForName(const std::string &name) const;
  void loadTextures();

  bool loaded = false;

private:
  std::vector<std::shared_ptr<Texture>> textureList;
};

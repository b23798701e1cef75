/*
 * Fills a sorted list of textures from the picture folder and answers lookups from it. The list is
 * built aside and swapped in at the end, so loadTextures may be called again to rescan. An empty
 * folder counts as loaded too.
 */
#include "core/TextureService.h"

#include "core/Formatting.h"
#include "core/ImageFiles.h"
#include "ofFileUtils.h"

#include <algorithm>

std::vector<std::shared_ptr<Texture>> TextureService::textures() {
  if (!loaded) loadTextures();
  return textureList;
}

std::vector<std::string> TextureService::textureNames() {
  if (!loaded) loadTextures();
  std::vector<std::string> names;
  for (const auto &texture : textureList) names.push_back(texture->name);
  return names;
}

std::shared_ptr<Texture> TextureService::textureForName(const std::string &name) const {
  for (const auto &texture : textureList)
    if (texture->name == name) return texture;
  return nullptr;
}

void TextureService::loadTextures() {
  std::vector<std::shared_ptr<Texture>> list;
  ofDirectory folder("shaders/textures");
  folder.listDir();
  for (const ofFile &file : folder.getFiles()) {
    std::string fileName = file.getFileName();
    if (file.isDirectory() || !isImageFileName(fileName)) continue;
    // Cuts at the last dot: "a.b.png" gives "a.b".
    auto texture = std::make_shared<Texture>(fileName.substr(0, fileName.rfind('.')), "shaders/textures/" + fileName);
    // A picture that cannot be read would be an entry that draws nothing.
    if (!texture->fbo.isAllocated()) {
      logMessage("Skipping texture %s: the picture cannot be read", fileName.c_str());
      continue;
    }
    list.push_back(texture);
  }
  // Stable, so "wood.jpg" and "wood.png", both named "wood", keep their listing order and
  // textureForName returns the first.
  std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  loaded = true;
  textureList = std::move(list);
}

/*
 * Loads the pictures of one folder into a map keyed by file name, extension included, and hands
 * them out as shared pointers. Lookups read only this map, so they find nothing until setup has
 * run.
 */
#include "app/ImageService.h"

#include "ofFileUtils.h"

namespace {
ImageService *instance = nullptr;
}

ImageService *ImageService::getService() {
  if (instance == nullptr) instance = new ImageService();
  return instance;
}

void ImageService::setup() { loadImages(); }

void ImageService::loadImages() {
  ofDirectory folder("images/icons");
  folder.listDir();
  for (const ofFile &file : folder.getFiles()) {
    // The folder also holds the icon catalogue's "previews"; only files are pictures.
    if (file.isDirectory()) continue;
    std::string name = file.getFileName();
    // A file that fails to load still gets an entry, with texture id 0.
    images[name] = std::make_shared<Image>(name, "images/icons/" + name);
  }
}

// Gives null for an unknown name.
std::shared_ptr<Image> ImageService::imageForName(const std::string &name) const {
  auto found = images.find(name);
  return found == images.end() ? nullptr : found->second;
}

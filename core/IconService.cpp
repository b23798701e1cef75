/*
 * Fills the icon catalogue from the folders directly under "images", each of which becomes a
 * category. The shader is loaded before the icons because each Icon draws its preview with it
 * while being constructed. The finished list replaces the old one in a single move.
 */
#include "core/IconService.h"

#include "core/ImageFiles.h"
#include "ofFileUtils.h"

#include <algorithm>

IconService::IconService() : shader(std::make_shared<ofShader>()) {}

void IconService::setup() {
  shader->load("shaders/SolidColor");
  loadIcons();
}

void IconService::loadIcons() {
  std::vector<std::shared_ptr<Icon>> list;
  ofDirectory images("images");
  images.listDir();
  for (const ofFile &folder : images.getFiles()) {
    if (!folder.isDirectory()) continue;
    std::string category = folder.getFileName();
    std::string folderPath = "images/" + category + "/";
    ofDirectory entries(folderPath);
    entries.listDir();
    for (const ofFile &file : entries.getFiles()) {
      std::string name = file.getFileName();
      if (file.isDirectory() || !isImageFileName(name)) continue;
      list.push_back(std::make_shared<Icon>(name, folderPath + name, folderPath + "previews/" + name, category, shader));
    }
  }
  // Icons with the same name in different categories keep their listing order.
  std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  iconList = std::move(list);
}

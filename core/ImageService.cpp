#include "core/ImageService.h"

#include "ofFileUtils.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ImageService::setup() { loadImages(); }

void ImageService::loadImages() {
  ofDirectory folder("images/icons");
  folder.listDir();
  std::vector<std::string> names;
  for (const ofFile &file : folder.getFiles())
    // The folder also holds the icon catalogue's "previews"; only files are pictures.
    if (!file.isDirectory()) names.push_back(file.getFileName());

  // Decoding needs no OpenGL: the files are decoded side by side and uploaded here, on the main
  // thread, in the listing's order.
  std::vector<std::vector<ofPixels>> decoded(names.size());
  std::atomic<size_t> next = 0;
  auto decodeNext = [&] {
    for (size_t i = next++; i < names.size(); i = next++) decoded[i] = Image::decode("images/icons/" + names[i]);
  };
  std::vector<std::thread> workers;
  size_t count = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), names.size());
  for (size_t i = 1; i < count; i++) workers.emplace_back(decodeNext);
  decodeNext();
  for (auto &worker : workers) worker.join();

  for (size_t i = 0; i < names.size(); i++)
    images[names[i]] = std::make_shared<Image>(names[i], "images/icons/" + names[i], decoded[i]);
}

std::shared_ptr<Image> ImageService::imageForName(const std::string &name) const {
  auto found = images.find(name);
  return found == images.end() ? nullptr : found->second;
}

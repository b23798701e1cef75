#pragma once
#include "ofFbo.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// A saved strand in the catalogue, with its preview picture.
class AvailableStrand {
public:
  AvailableStrand(std::string name, std::string path, std::string imagePath, std::string id);
  void generatePreview();
  // {"name", "path", "id", "imagePath"}: the entry's form in the "strands" section.
  nlohmann::json serialize() const;

  std::string name;
  std::string path;
  std::string imagePath;
  std::string id;
  std::shared_ptr<ofFbo> preview = std::make_shared<ofFbo>();
};

#pragma once
#include "ofFbo.h"

#include <memory>
#include <string>

// A saved strand in the catalogue, with its preview picture.
class AvailableStrand {
public:
  AvailableStrand(std::string name, std::string path, std::string imagePath, std::string id);
  void generatePreview();

  const std::string name;
  const std::string path;
  const std::string imagePath;
  const std::string id;
  std::shared_ptr<ofFbo> preview = std::make_shared<ofFbo>();
};

#pragma once
#include "core/Image.h"
#include "core/ServiceContext.h"
#include <map>
#include <memory>
#include <string>

// The pictures of "images/icons" that the widgets draw, by file name.
class ImageService : public ContextService<ImageService> {
public:
  void setup();
  void loadImages();
  // The picture stored under exactly this file name ("undo.png"), or an empty pointer.
  std::shared_ptr<Image> imageForName(const std::string &name) const;

  std::map<std::string, std::shared_ptr<Image>> images;
};

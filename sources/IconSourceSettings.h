#pragma once
#include "params/VideoSourceSettings.h"

#include <string>
#include <vector>

// An icon source's settings: which icon, and which texture fills it when enabled.
class IconSourceSettings : public VideoSourceSettings {
public:
  IconSourceSettings(std::string id, nlohmann::json j);

  std::shared_ptr<Parameter> icon;
  std::shared_ptr<Parameter> texture;
  std::shared_ptr<Parameter> enableTexture;
  // The texture catalogue's names, filled by the source's setup; not saved.
  std::vector<std::string> textureNames;
};

#pragma once
#include "graph/ShaderSettings.h"

// Passes its input while "Enabled" is on, else transparent black.
class OnOffSettings : public ShaderSettings {
public:
  OnOffSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> enabled;
};

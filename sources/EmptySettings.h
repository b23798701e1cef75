#pragma once
#include "graph/ShaderSettings.h"

// The settings of the empty generator: no parameters of its own.
class EmptySettings : public ShaderSettings {
public:
  EmptySettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), std::move(j), std::move(name)) {}
};

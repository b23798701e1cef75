#pragma once
#include "graph/ShaderSettings.h"

// No parameters of its own.
class RubiksSettings : public ShaderSettings {
public:
  RubiksSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)) {}
};

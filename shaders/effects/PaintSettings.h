#pragma once
#include "graph/ShaderSettings.h"

// Paint has nothing to set beyond its "Clear" button.
class PaintSettings : public ShaderSettings {
public:
  PaintSettings(std::string shaderId, nlohmann::json j, std::string name);
};

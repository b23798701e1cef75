#pragma once
#include "graph/ShaderSettings.h"

// No parameters: it saves empty "param" and "osc" objects.
class AerogelSettings : public ShaderSettings {
public:
  AerogelSettings(std::string shaderId, nlohmann::json j) : ShaderSettings(std::move(shaderId), j, "Aerogel") {}
};

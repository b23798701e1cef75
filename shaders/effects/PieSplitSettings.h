#pragma once
#include "graph/ShaderSettings.h"

// Pie Split has no Parameters.
class PieSplitSettings : public ShaderSettings {
public:
  PieSplitSettings(std::string shaderId, nlohmann::json j);
};

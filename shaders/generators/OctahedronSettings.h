/*
 * Declares settings whose one value switches the background on or off.
 */
#pragma once
#include "graph/ShaderSettings.h"

class OctahedronSettings : public ShaderSettings {
public:
  OctahedronSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> enableBackground;
};

/*
 * Passes the id and the JSON to the shared settings base under the name "Lava".
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class LavaSettings : public ShaderValueSettings {
public:
  LavaSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Lava") {}
};

/*
 * Adds only the name "Glassy" to what ShaderValueSettings sets up.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class GlassySettings : public ShaderValueSettings {
public:
  GlassySettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Glassy") {}
};

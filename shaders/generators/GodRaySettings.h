/*
 * Adds only the name "GodRay" to what ShaderValueSettings sets up.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class GodRaySettings : public ShaderValueSettings {
public:
  GodRaySettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "GodRay") {}
};

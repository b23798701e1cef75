/*
 * Gives the shared shader-value settings the name "Background" and adds nothing else.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class BackgroundSettings : public ShaderValueSettings {
public:
  BackgroundSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Background") {}
};

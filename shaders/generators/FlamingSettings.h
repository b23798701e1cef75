/*
 * Gives the shared single-value settings the name "Flaming", adding no parameters.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class FlamingSettings : public ShaderValueSettings {
public:
  FlamingSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Flaming") {}
};

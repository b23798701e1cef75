/*
 * Gives the shared single-value settings the name "Fireflies", adding no parameters.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class FirefliesSettings : public ShaderValueSettings {
public:
  FirefliesSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Fireflies") {}
};

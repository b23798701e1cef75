/*
 * Gives the shared single-value settings the name "Fibers", adding no parameters.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class FibersSettings : public ShaderValueSettings {
public:
  FibersSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Fibers") {}
};

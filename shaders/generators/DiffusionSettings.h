/*
 * Gives the shared shader-value settings the fixed name "Diffusion" and adds nothing else.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class DiffusionSettings : public ShaderValueSettings {
public:
  DiffusionSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Diffusion") {}
};

/*
 * Adds only the name "GlowBeat" to what ShaderValueSettings sets up.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class GlowBeatSettings : public ShaderValueSettings {
public:
  GlowBeatSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "GlowBeat") {}
};

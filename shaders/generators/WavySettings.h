/*
 * Passes the name "Wavy" to ShaderValueSettings and adds nothing of its own.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class WavySettings : public ShaderValueSettings {
public:
  WavySettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Wavy") {}
};

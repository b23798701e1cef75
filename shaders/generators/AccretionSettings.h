/*
 * Passes the name "Accretion" to ShaderValueSettings and adds no parameters of its own.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class AccretionSettings : public ShaderValueSettings {
public:
  AccretionSettings(std::string shaderId, nlohmann::json j)
      : ShaderValueSettings(std::move(shaderId), j, "Accretion") {}
};

/*
 * Settings for the SpectrumClash generator, adding only a fixed name to ShaderValueSettings.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class SpectrumClashSettings : public ShaderValueSettings {
public:
  SpectrumClashSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "SpectrumClash") {}
};

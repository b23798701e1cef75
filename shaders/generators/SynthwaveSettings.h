/*
 * Settings for the Synthwave generator, adding only a fixed name to ShaderValueSettings.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class SynthwaveSettings : public ShaderValueSettings {
public:
  SynthwaveSettings(std::string shaderId, nlohmann::json j)
      : ShaderValueSettings(std::move(shaderId), j, "Synthwave") {}
};

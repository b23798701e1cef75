/*
 * Passes the name "AudioGlowBars" to ShaderValueSettings and adds no parameters of its own.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class AudioGlowBarsSettings : public ShaderValueSettings {
public:
  AudioGlowBarsSettings(std::string shaderId, nlohmann::json j)
      : ShaderValueSettings(std::move(shaderId), j, "AudioGlowBars") {}
};

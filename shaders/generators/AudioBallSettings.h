/*
 * Passes the name "AudioBall" to ShaderValueSettings, adding no parameters itself.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class AudioBallSettings : public ShaderValueSettings {
public:
  AudioBallSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "AudioBall") {}
};

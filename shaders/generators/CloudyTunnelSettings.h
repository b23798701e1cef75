/*
 * Gives the shared shader-value settings the name "CloudyTunnel" and adds nothing else.
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class CloudyTunnelSettings : public ShaderValueSettings {
public:
  CloudyTunnelSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "CloudyTunnel") {}
};

/*
 * Passes the id and the JSON to the shared settings base under the name "Octagrams".
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class OctagramsSettings : public ShaderValueSettings {
public:
  OctagramsSettings(std::string shaderId, nlohmann::json j) : ShaderValueSettings(std::move(shaderId), j, "Octagrams") {}
};

/*
 * Passes the id, the saved JSON and the caller's name straight to the base.
 */
#pragma once
#include "graph/ShaderSettings.h"

// No parameters of its own.
class DancingSquaresSettings : public ShaderSettings {
public:
  DancingSquaresSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)) {}
};

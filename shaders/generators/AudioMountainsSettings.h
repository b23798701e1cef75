/*
 * Adds no parameters to the base settings; the constructor only loads the JSON and then registers.
 */
#pragma once
#include "graph/ShaderSettings.h"

// No parameters of its own.
class AudioMountainsSettings : public ShaderSettings {
public:
  AudioMountainsSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)) {
    load(j);
    registerParameters();
  }
};

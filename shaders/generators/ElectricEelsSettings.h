/*
 * Passes id and JSON to the shared single-value settings under the name "ElectricEels".
 */
#pragma once
#include "shaders/generators/ShaderValueSettings.h"

class ElectricEelsSettings : public ShaderValueSettings {
public:
  ElectricEelsSettings(std::string shaderId, nlohmann::json j)
      : ShaderValueSettings(std::move(shaderId), j, "ElectricEels") {}
};

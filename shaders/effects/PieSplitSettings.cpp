/*
 * Hands on two empty lists, so only j carries anything.
 */
#include "shaders/effects/PieSplitSettings.h"

PieSplitSettings::PieSplitSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "PieSplit") {
  listParameters({}, {}, j);
}

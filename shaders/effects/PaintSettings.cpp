/*
 * Passes the id, saved values and name to the base.
 */
#include "shaders/effects/PaintSettings.h"

PaintSettings::PaintSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)) {}

/*
 * Has no parameters or oscillators, so it passes empty lists.
 */
#include "shaders/effects/OldTVSettings.h"

OldTVSettings::OldTVSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "OldTV") {
  listParameters({}, {}, j);
}

/*
 * Sets up the Comicbook node's settings, which have no parameters or oscillators.
 */
#include "shaders/effects/ComicbookSettings.h"

ComicbookSettings::ComicbookSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Comicbook") {
  listParameters({}, {}, j);
}

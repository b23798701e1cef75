/*
 * Creates an icon source's three float parameters and appends them to the inherited parameter
 * list, so code walking that list meets them too.
 */
#include "sources/IconSourceSettings.h"

IconSourceSettings::IconSourceSettings(std::string id, nlohmann::json j)
    : VideoSourceSettings(std::move(id), j), icon(std::make_shared<Parameter>("icon", 0.0f, 0.0f, 1000.0f)),
      texture(std::make_shared<Parameter>("texture", 0.0f, 0.0f, 1000.0f)),
      enableTexture(std::make_shared<Parameter>("Enable Texture", 0.0f, 0.0f, 1.0f)) {
  parameters.push_back(icon);
  parameters.push_back(texture);
  parameters.push_back(enableTexture);
}

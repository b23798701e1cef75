/*
 * Shares one device parameter between its own field and the inherited parameter list.
 */
#include "sources/WebcamVideoSourceSettings.h"

WebcamVideoSourceSettings::WebcamVideoSourceSettings(std::string id, nlohmann::json j)
    : VideoSourceSettings(std::move(id), j), device(std::make_shared<Parameter>("Device", 0.0f, 0.0f, 100.0f)) {
  parameters.push_back(device);
}

#pragma once
#include "params/VideoSourceSettings.h"

#include <string>

// A camera source's settings: the camera's index in the grabber's device list.
class WebcamVideoSourceSettings : public VideoSourceSettings {
public:
  WebcamVideoSourceSettings(std::string id, nlohmann::json j);

  std::shared_ptr<Parameter> device;
};

#pragma once
#include "ofVideoGrabber.h"
#include "sources/VideoSource.h"
#include "sources/WebcamVideoSourceSettings.h"

#include <memory>
#include <string>
#include <vector>

// A live camera, opened at the output resolution at 30 frames a second and stretched over the frame.
class WebcamSource : public VideoSource {
public:
  WebcamSource(std::string id, std::string sourceName);

  // Its own settings, which it saves: parameter lists and copies see all of them.
  std::shared_ptr<Settings> settingsRef() override { return webcamSettings; }
  void drawSettings() override;
  // (Re)opens the camera of the "Device" parameter.
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Restores the name and the settings (the device among them); the id stays.
  void load(nlohmann::json j) override;
  // Closes the camera.
  void teardown() override;

  std::shared_ptr<WebcamVideoSourceSettings> webcamSettings;
  std::vector<std::string> deviceNames;
  ofVideoGrabber grabber;
};

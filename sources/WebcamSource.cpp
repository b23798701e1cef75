/*
 * Feeds a live camera into the graph: setup opens the chosen device at the layout's resolution,
 * and saveFrame then draws its newest picture. The grabber takes its device only in setup, so
 * settings loaded later change nothing on screen until setup runs again.
 */
#include "sources/WebcamSource.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

WebcamSource::WebcamSource(std::string id, std::string sourceName)
    : VideoSource(id, std::move(sourceName), VideoSourceTypeWebcam),
      webcamSettings(std::make_shared<WebcamVideoSourceSettings>(id, 0)) {}

void WebcamSource::setup() {
  // Setup also runs on a device change, so the camera held until then is released first.
  grabber.close();
  grabber.setDeviceID(webcamSettings->device->asInt());
  grabber.setDesiredFrameRate(30);
  grabber.setPixelFormat(OF_PIXELS_RGBA);
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  // On failure the device names stay as they were, and saveFrame skips its work while the grabber
  // is uninitialized.
  if (!grabber.setup(int(size.x), int(size.y))) return;
  allocateFrames();
  deviceNames.clear();
  for (const auto &device : grabber.listDevices()) deviceNames.push_back(device.deviceName);
}

void WebcamSource::saveFrame() {
  if (!grabber.isInitialized()) return;
  grabber.update();
  // Redrawn every frame from the newest camera image, so fbo always holds the raw picture.
  showPicture(grabber.getTexture());
}

void WebcamSource::drawSettings() {
  // A copy: setup below refreshes the list.
  std::vector<std::string> names = deviceNames;
  if (CommonViews::Selector(webcamSettings->device, names)) setup();
}

nlohmann::json WebcamSource::serialize() { return commonJson(webcamSettings); }

void WebcamSource::load(nlohmann::json j) {
  if (!j.is_object()) {
    logMessage("Error hydrating WebcamSource from json");
    return;
  }
  // A missing key keeps the current value; a name that is not a string throws.
  if (j.contains("sourceName")) sourceName = j["sourceName"].get<std::string>();
  if (j.contains("settings")) webcamSettings->load(j["settings"]);
}

void WebcamSource::teardown() { grabber.close(); }

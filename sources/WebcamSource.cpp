#include "sources/WebcamSource.h"

#include "app/Formatting.h"
#include "app/LayoutStateService.h"
#include "ofFbo.h"

#include <imgui.h>

WebcamSource::WebcamSource(std::string id, std::string sourceName)
    : VideoSource(id, std::move(sourceName), VideoSourceTypeWebcam),
      webcamSettings(std::make_shared<WebcamVideoSourceSettings>(id, 0)) {}

void WebcamSource::setup() {
  grabber.close();
  grabber.setDeviceID(webcamSettings->device->asInt());
  grabber.setDesiredFrameRate(30);
  grabber.setPixelFormat(OF_PIXELS_RGBA);
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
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
  if (deviceNames.empty()) return;
  int chosen = webcamSettings->device->asInt();
  std::string shown = chosen >= 0 && size_t(chosen) < deviceNames.size() ? deviceNames[chosen] : deviceNames.back();
  if (ImGui::BeginCombo(webcamSettings->device->name.c_str(), shown.c_str())) {
    for (size_t i = 0; i < deviceNames.size(); i++)
      if (ImGui::Selectable((deviceNames[i] + "##device" + std::to_string(i)).c_str(), int(i) == chosen)) {
        webcamSettings->device->setIntValue(int(i));
        setup();
      }
    ImGui::EndCombo();
  }
}

nlohmann::json WebcamSource::serialize() { return commonJson(webcamSettings); }

void WebcamSource::load(nlohmann::json j) {
  if (!j.is_object()) {
    logMessage("Error hydrating WebcamSource from json");
    return;
  }
  if (j.contains("sourceName")) sourceName = j["sourceName"].get<std::string>();
  if (j.contains("settings")) webcamSettings->load(j["settings"]);
}

void WebcamSource::teardown() { grabber.close(); }

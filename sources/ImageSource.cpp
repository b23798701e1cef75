/*
 * Decodes a picture file in setup and draws the decoded image into the frame buffer on each
 * saveFrame, so a change of placement or mirroring shows without reading the file again. placement
 * turns the mode and the picture's size into a rectangle, and saveFrame mirrors and draws it. load
 * restores only the path and the parameters: the new picture appears after the next setup.
 * releaseFrames drops the image too, so setup has to run again after it.
 */
#include "sources/ImageSource.h"

#include "JsonReader.h"
#include "core/Formatting.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/VideoSourceSettings.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <filesystem>
#include <imgui.h>

namespace {
// These values index ModeNames and are saved under "mode", so reordering either list changes how
// saved sources look.
enum { Standard = 0, Fill = 1, Fit = 2, FillAspect = 3 };
const std::vector<std::string> ModeNames = {"Standard", "Fill", "Fit", "Fill + Aspect"};
} // namespace

ImageSource::ImageSource(std::string id, std::string sourceName, std::string path)
    : VideoSource(std::move(id), std::move(sourceName), VideoSourceTypeImage), path(std::move(path)),
      mode(std::make_shared<Parameter>("Mode", 0.0f, ParameterType_Selector)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      translateX(std::make_shared<Parameter>("X", 0.0f, 0.0f, 1.0f)),
      translateY(std::make_shared<Parameter>("Y", 0.0f, 0.0f, 1.0f)),
      center(std::make_shared<Parameter>("Center", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      verticalFlip(std::make_shared<Parameter>("Vertical Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      horizontalFlip(std::make_shared<Parameter>("Horizontal Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)) {
  mode->options = ModeNames;
  // Its row has MIDI learn, favourite and audio follow: saved with its id and registered.
  settings->parameters.push_back(scale);
}

void ImageSource::setup() {
  image.clear();
  // Only a plain local file is read: a saved or shared path may name anything.
  std::error_code error;
  // With the error_code overload, a path that can't be examined gives false instead of an
  // exception.
  if (std::filesystem::is_regular_file(path, error))
    image.load(path);
  else
    logMessage("ImageSource: \"%s\" is not a picture file", path.c_str());
  allocateFrames();
  // Without a context or GPU memory there is no frame to draw into: nothing shows.
  if (!frameMatchesOutput()) {
    logMessage("ImageSource %s: no frame buffer could be allocated, it shows nothing", sourceId.c_str());
    return;
  }
  saveFrame();
}

void ImageSource::releaseFrames() {
  VideoSource::releaseFrames();
  image.clear();
}

std::array<float, 4> ImageSource::placement(float W, float H) const {
  float w = image.getWidth(), h = image.getHeight();
  // Aspect ratios of the picture and the frame; a height of zero gives 1 rather than a division by
  // zero.
  float a = h > 0 ? w / h : 1, A = H > 0 ? W / H : 1;
  switch (mode->intValue) {
  case Fill:
    return {0, 0, W, H};
  case Fit:
    // An 800 x 600 picture in a 1920 x 1080 frame has a = 1.33 below A = 1.78, so it becomes 1440
    // x 1080, set against the left edge.
    return a <= A ? std::array<float, 4>{0, 0, a * H, H} : std::array<float, 4>{0, 0, W, W / a};
  case FillAspect:
    // The same picture becomes 1920 x 1440 here: the width is covered and the lower 360 rows fall
    // outside the frame.
    return a <= A ? std::array<float, 4>{0, 0, W, W / a} : std::array<float, 4>{0, 0, a * H, H};
  default: {
    float s = scale->value;
    // Centre overrides X and Y: 800 wide at scale 2 in a 1920 frame starts at (1920 - 1600) / 2 =
    // 160.
    if (center->boolValue) return {(W - w * s) * 0.5f, (H - h * s) * 0.5f, w * s, h * s};
    return {W * translateX->value, H * translateY->value, w * s, h * s};
  }
  }
}

void ImageSource::saveFrame() {
  // A new output size, or an allocation that failed before and is tried again each frame.
  if (!frameMatchesOutput()) allocateFrames();
  if (!frameMatchesOutput()) return;
  float W = fbo->getWidth(), H = fbo->getHeight();
  auto [x, y, width, height] = placement(W, H);
  fbo->begin();
  ofClear(0, 0, 0, 255);
  ofPushMatrix();
  if (verticalFlip->boolValue) {
    // Together these map y to H - y, so 100 in a 1080 frame lands at 980. Without the translation
    // the flipped picture would lie above the frame.
    ofTranslate(0, H, 0);
    ofScale(1, -1, 1);
  }
  if (horizontalFlip->boolValue) {
    ofTranslate(W, 0, 0);
    ofScale(-1, 1, 1);
  }
  ofSetColor(255);
  // Without a decoded picture the frame keeps the opaque black of the clear.
  if (image.isAllocated()) image.draw(x, y, width, height);
  ofPopMatrix();
  fbo->end();
}

void ImageSource::drawSettings() {
  if (fbo->isAllocated()) {
    auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fbo->getTexture().getId()));
    ImGui::Image(texture, ImVec2(256, 144));
  }
  CommonViews::FloatParameter(scale);
  CommonViews::PositionPad("Position", sourceId, translateX, translateY, nullptr, nullptr, 0.5625f);
  CommonViews::BoolParameter(verticalFlip);
  CommonViews::BoolParameter(horizontalFlip);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 5);
  CommonViews::BoolParameter(center);
  CommonViews::SizedSelector(mode, ModeNames, 200);
}

nlohmann::json ImageSource::serialize() {
  nlohmann::json j = commonJson(settings);
  j["path"] = path;
  j["mode"] = mode->intValue;
  j["scale"] = scale->value;
  j["translateX"] = translateX->value;
  j["translateY"] = translateY->value;
  j["center"] = center->boolValue;
  j["verticalFlip"] = verticalFlip->boolValue;
  j["horizontalFlip"] = horizontalFlip->boolValue;
  return j;
}

void ImageSource::load(nlohmann::json j) {
  if (!j.is_object()) {
    logMessage("Error hydrating ImageSource from json");
    return;
  }
  if (j.contains("path")) {
    path = j["path"].get<std::string>();
    VideoSourceService::getService()->resolveSecurityScopedBookmark(path);
  }
  if (j.contains("sourceName")) sourceName = j["sourceName"].get<std::string>();
  // scale is also in the settings' list; its own key is applied afterwards and decides the value.
  if (j.contains("settings")) settings->load(j["settings"]);
  if (j.contains("mode")) mode->setIntValue(JsonReader::intValue(j["mode"]));
  for (auto &[key, parameter] : {std::pair{"scale", scale}, {"translateX", translateX}, {"translateY", translateY}})
    if (j.contains(key)) parameter->setValue(JsonReader::floatValue(j[key]));
  for (auto &[key, parameter] : {std::pair{"center", center}, {"verticalFlip", verticalFlip}, {"horizontalFlip", horizontalFlip}})
    if (j.contains(key)) parameter->setBoolValue(j[key].get<bool>());
}

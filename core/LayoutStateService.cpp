/*
 * Holds the window and preference state, converts it to and from JSON, and derives pane sizes from
 * it. Sizes are worked out anew on each call from the window, the ImGui layout and two callbacks,
 * so nothing cached can go stale. Changing the library path saves the configuration, while
 * changing the resolution notifies the subscribers.
 */
#include "core/LayoutStateService.h"

#include "core/BookmarkService.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "JsonReader.h"
#include "ofAppRunner.h"

#include <algorithm>

// Indexed by the resolution field, whose default of 3 selects 1280 x 720. Reordering the entries
// would change what saved configurations mean.
const std::vector<ImVec2> LayoutStateService::ResolutionSizes = {
    {426, 240}, {640, 360}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160},
};

nlohmann::json LayoutStateService::config() {
  nlohmann::json data;
  data[ConfigKeys::ShowAudioSettings] = showAudioSettings;
  data[ConfigKeys::MidiEnabled] = midiEnabled;
  data[ConfigKeys::StageModeEnabled] = stageModeEnabled;
  data[ConfigKeys::Portrait] = portrait;
  data[ConfigKeys::AllParametersInStageMode] = allParametersInStageMode;
  data[ConfigKeys::HelpEnabled] = helpEnabled;
  data[ConfigKeys::WelcomeScreenEnabled] = welcomeScreenEnabled;
  data[ConfigKeys::AbletonBPMEnabled] = abletonBPMEnabled;
  data[ConfigKeys::ActionBarExpanded] = actionBarExpanded;
  data[ConfigKeys::FlowEnabled] = flowEnabled;
  data[ConfigKeys::OutputWindowUpdatesAutomatically] = outputWindowUpdatesAutomatically;
  data[ConfigKeys::Resolution] = resolution;
  data[ConfigKeys::LibraryPath] = libraryPath;
  // Made an array explicitly, so an empty history is written as [] and not as null, which
  // loadConfig would refuse.
  nlohmann::json colors = nlohmann::json::array();
  for (const auto &color : colorHistory) colors.push_back({color[0], color[1], color[2], color[3]});
  data[ConfigKeys::ColorHistory] = colors;
  return data;
}

void LayoutStateService::loadConfig(nlohmann::json data) {
  // Every key is required; a missing or mistyped one ends the load there with a JSON error.
  showAudioSettings = data.at(ConfigKeys::ShowAudioSettings).get<bool>();
  if (!data.at(ConfigKeys::LibraryPath).is_null()) setLibraryPath(data.at(ConfigKeys::LibraryPath).get<std::string>());
  libraryPath = data.at(ConfigKeys::LibraryPath).get<std::string>();
  midiEnabled = data.at(ConfigKeys::MidiEnabled).get<bool>();
  portrait = data.at(ConfigKeys::Portrait).get<bool>();
  outputWindowUpdatesAutomatically = data.at(ConfigKeys::OutputWindowUpdatesAutomatically).get<bool>();
  allParametersInStageMode = data.at(ConfigKeys::AllParametersInStageMode).get<bool>();
  helpEnabled = data.at(ConfigKeys::HelpEnabled).get<bool>();
  welcomeScreenEnabled = data.at(ConfigKeys::WelcomeScreenEnabled).get<bool>();
  // Collected aside, so a bad entry throws before the present history is replaced. Fields assigned
  // above keep their loaded values even then.
  std::vector<std::array<float, 4>> colors;
  for (const auto &entry : data.at(ConfigKeys::ColorHistory).get_ref<const nlohmann::json::array_t &>()) {
    if (!entry.is_array() || entry.size() < 4)
      throw nlohmann::json::type_error::create(302, "colour entry needs four numbers", &data);
    colors.push_back({JsonReader::floatValue(entry[0]), JsonReader::floatValue(entry[1]),
                      JsonReader::floatValue(entry[2]), JsonReader::floatValue(entry[3])});
  }
  colorHistory = colors;
  // The preference also decides whether the welcome screen shows now; the two flags are separate
  // afterwards.
  showWelcomeScreen = data.at(ConfigKeys::WelcomeScreenEnabled).get<bool>();
  resolution = JsonReader::intValue(data.at(ConfigKeys::Resolution));
  // The output size follows the loaded resolution before the sources and shaders of the same file are made.
  if (static_cast<unsigned>(resolution) < ResolutionSizes.size()) resolutionSize = ResolutionSizes[resolution];
  abletonBPMEnabled = data.at(ConfigKeys::AbletonBPMEnabled).get<bool>();
  actionBarExpanded = data.at(ConfigKeys::ActionBarExpanded).get<bool>();
  flowEnabled = data.at(ConfigKeys::FlowEnabled).get<bool>();
}

// Access to the old path has to stop before the field is overwritten, since the field is what
// names it. Saving comes last so that the new path is what gets written.
void LayoutStateService::setLibraryPath(const std::string &path) {
  BookmarkService::getService()->stopAccessing(libraryPath);
  libraryPath = path;
  BookmarkService::getService()->startAccessing(libraryPath);
  ConfigService::getService()->saveConfig();
}

void LayoutStateService::setResolution(int position) {
  resolution = position;
  // The cast turns a negative position into a huge number, so one comparison rejects both ends.
  // With -1 or 7 the size stays as it was, though the position is stored and observers are
  // notified.
  if (static_cast<unsigned>(position) < ResolutionSizes.size()) resolutionSize = ResolutionSizes[position];
  subject.notify();
}

void LayoutStateService::notifyObservers() { subject.notify(); }

void LayoutStateService::subscribe(std::function<void()> observer) { subject.subscribe(std::move(observer)); }

// A null colour is ignored; repeated colours are kept, newest last.
void LayoutStateService::addToColorHistory(std::shared_ptr<std::array<float, 4>> color) {
  if (color) colorHistory.push_back(*color);
}

ImVec2 LayoutStateService::windowSize() {
  auto window = ofGetMainWindow();
  if (!window) return ImGui::GetIO().DisplaySize;
  // At least 1, to keep the divisions below from dividing by zero. They are integer divisions:
  // 2881 pixels at scale 2 give 1440 points.
  int scale = std::max(1, window->getPixelScreenCoordScale());
  return ImVec2(static_cast<float>(window->getFramebufferWidth() / scale),
                static_cast<float>(window->getFramebufferHeight() / scale));
}

ImVec2 LayoutStateService::browserSize() {
  // A fifth of the window, but at least 321: 1920 gives 384, while 1280 would give 256 and so gets
  // 321.
  float width = std::max(windowSize().x / 5.0f, 321.0f);
  // Depends on the ImGui window being laid out, so call this only while one is open; 770 points
  // left give (770 - 50) / 3 = 240.
  float height = (ImGui::GetContentRegionAvail().y - 50.0f) / 3.0f;
  return ImVec2(width, height);
}

// Uses only the width from browserSize, but that call still queries ImGui's current window. In a
// 1920 x 1080 window with the info column showing and the audio source idle, the result is 1920 -
// 2 x 384 = 1152 by 1080 - 30 = 1050.
ImVec2 LayoutStateService::nodeLayoutSize() {
  ImVec2 window = windowSize();
  float browsers = browserSize().x * (shaderInfoVisible() ? 2.0f : 1.0f);
  return ImVec2(std::max(0.0f, window.x - browsers), std::max(0.0f, window.y - audioPanelSize()));
}

bool LayoutStateService::shaderInfoVisible() {
  // nodeSelected is called even in stage mode, so it must be set before any size is asked for:
  // calling an empty std::function throws.
  return nodeSelected() && !stageModeEnabled;
}

float LayoutStateService::audioPanelSize() {
  return selectedAudioSourceActive() ? 250.0f : 30.0f;
}

// Keeps 16:9 for any non-zero divisor: 4 gives 500 x 281.25.
ImVec2 LayoutStateService::previewSize(float divisor) { return ImVec2(2000.0f / divisor, 1125.0f / divisor); }

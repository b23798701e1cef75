#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "observable/subject.h"

#include <array>
#include <functional>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

// The main window's state and the user's preferences; the "layout" section of the configuration.
class LayoutStateService : public ConfigurableService, public ContextService<LayoutStateService> {
public:
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  void setLibraryPath(const std::string &path);
  void setResolution(int position);
  void notifyObservers();
  void subscribe(std::function<void()> observer);
  void addToColorHistory(std::shared_ptr<std::array<float, 4>> color);
  ImVec2 browserSize();
  // The main window's size in points (its pixel size over the integer pixel scale).
  ImVec2 windowSize();
  // Height of the audio panel under the node canvas: open while the selected source runs.
  float audioPanelSize();
  ImVec2 previewSize(float divisor);
  // The node canvas's pane: the window less one browser column (two while the shader info
  // column shows) and less the audio panel; never below zero.
  ImVec2 nodeLayoutSize();
  // A node is selected outside stage mode: the main window shows its settings column.
  bool shaderInfoVisible();

  bool showAudioSettings = false;
  bool midiEnabled = false;
  bool stageModeEnabled = false;
  bool allParametersInStageMode = true;
  bool helpEnabled = true;
  bool welcomeScreenEnabled = false;
  bool portrait = false;
  bool abletonBPMEnabled = false;
  bool flowEnabled = true;
  bool outputWindowUpdatesAutomatically = true;
  int resolution = 3;
  // Counts the workspaces and strands loaded so far; the node canvas fits its view to the
  // nodes after each one.
  int graphLoads = 0;
  int libraryTab = 0;
  ImVec2 resolutionSize = ImVec2(1280, 720);
  // Set at start-up: whether the graph has a node selected, and whether the selected audio
  // source runs; the panes' sizes follow them.
  std::function<bool()> nodeSelected;
  std::function<bool()> selectedAudioSourceActive;
  observable::subject<void()> subject;
  bool textInputActive = false;
  bool showWelcomeScreen = true;
  std::string focusedOscillatorId;
  std::string libraryPath;
  std::vector<std::array<float, 4>> colorHistory = {{0, 0, 0, 0}};
  std::string strandSearchQuery;
  bool strandSearchChanged = false;
  std::string sourceSearchQuery;
  bool sourceSearchChanged = false;
  bool actionBarExpanded = true;
  // The effects tab the tutorial's step names in this frame ("Mix"): the effects browser
  // scrolls it into view in the next.
  std::string namedEffectTab;

  // Width and height of each output resolution, by position.
  static const std::vector<ImVec2> ResolutionSizes;

private:
  friend class ServiceContext;
  LayoutStateService() = default;
};

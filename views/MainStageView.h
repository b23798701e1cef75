#pragma once
#include "browsers/ShaderBrowserView.h"
#include "browsers/StrandBrowserView.h"
#include "browsers/VideoSourceBrowserView.h"
#include "views/AudioSourceBrowserView.h"
#include "views/FeedbackView.h"
#include "widgets/OscillatorsView.h"
#include "views/ShareStrandView.h"
#include "views/StageModeView.h"
#include "views/WelcomeView.h"

#include <functional>
#include <string>

// Everything drawn inside the "Main Stage" window: the browser column (sources, effects and the
// utility panel), the node canvas or stage mode, the selected node's settings column, the menu
// bar and the popups; and the main window's keys.
class MainStageView {
public:
  MainStageView() = default;
  void setup();
  void update();
  void draw();
  void drawMenuBar();
  void keyPressed(int key);
  void keyReleased(int key);
  void openLocalFolder(const std::string &path);
  // "Share Strand...": the whole graph; nothing when it is empty.
  void shareWholeGraph();

  // The height of each open browser panel when collapsedCount of the three are collapsed to
  // their headings; browserHeight when all three are.
  static float openPanelHeight(int collapsedCount, float browserHeight);
  static constexpr float CollapsedPanelHeight = 56.0f;

  bool showFrameRate = false;
  // The title the frame rate stands in for, given back when Shift is released.
  std::string titleUnderFrameRate;
  std::string frameRateTitle;
  bool sourcesCollapsed = false;
  bool effectsCollapsed = false;
  bool utilityCollapsed = false;
  VideoSourceBrowserView sourceBrowser;
  ShaderBrowserView effectBrowser;
  StrandBrowserView strandBrowser;
  OscillatorsView oscillatorsView;
  StageModeView stageModeView;
  FeedbackView feedbackView;
  AudioSourceBrowserView audioSourceBrowserView;
  bool feedbackOpen = false;
  WelcomeView welcomeView;
  ShareStrandView shareStrandView;
  bool shareOpen = false;
  // The modifiers as the key events left them: the toolkit has no query of held keys.
  bool commandDown = false;
  bool shiftDown = false;
  // Once "ImGui Demo" was chosen, the demo window shows in every later frame.
  bool demoWindowShown = false;

private:
  void drawPanel(const char *id, bool collapsed, float width, float openHeight, const std::function<void()> &content);
  void drawUtilityPanel();
  void commandKey(int key);
};

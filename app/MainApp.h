#pragma once
#include "ofAppGLFWWindow.h"
#include "ofBaseApp.h"
#include "ofxImGui.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct ImPlotContext;

class MainStageView;

// The application object the run loop drives: creates the services, advances the
// whole system one frame per update and draws the GUI.
class MainApp : public ofBaseApp {
public:
  explicit MainApp(std::shared_ptr<ofAppGLFWWindow> window);
  ~MainApp() override;

  void setup() override;
  void update() override;
  void draw() override;
  void keyPressed(int key) override;
  void keyReleased(int key) override;
  void dragEvent(ofDragInfo dragInfo) override;
  // The run loop ends (window closed, or a termination signal): save once.
  void exit() override;

  // Any thread: queues a task that the main thread runs at the start of the next update (the
  // process's main-thread queue, open while this app lives).
  void postToMainThread(const std::function<void()> &task);
  // Main thread: runs every task queued so far, in posting order.
  void runMainThreadTasks();
  void updateFontScale();
  void drawMainStage();

  MainStageView *getMainStageView() const { return mainStageView.get(); }
  // The window shape, in pixels, that widens a window of this pixel size and pixel scale to 500
  // screen units, keeping its height; empty when it is wide enough.
  static std::optional<std::pair<int, int>> widenedWindowShape(int pixelWidth, int pixelHeight, int scale);

private:
  std::shared_ptr<ofAppGLFWWindow> window;
  ofxImGui::Gui gui;
  // The plots' state, made with the GUI and freed with this app (a second app in one process makes its own).
  ImPlotContext *plotContext = nullptr;
  std::unique_ptr<MainStageView> mainStageView;
  float pixelScale = 0.0f;
  ImGuiStyle baseStyle;
  bool firstFrameDrawn = false;
};

// The one application object.
extern MainApp *theApp;

#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Runs the application, switches to stage mode and back with Ctrl+B, and keeps a picture of
// the window in each state.
class StageModeRoundTrip : public ofBaseApp {
public:
  explicit StageModeRoundTrip(std::shared_ptr<MainApp> app) : app(std::move(app)) {}
  void setup() override {
    app->setup();
    // A first start shows the welcome screen over everything; these pictures are of the window below it.
    LayoutStateService::getService()->showWelcomeScreen = false;
    fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
  }
  void update() override {
    app->update();
    updates++;
    if (updates == 40 || updates == 80) ctrlB();
    if (updates == 41) stageModeAfterFirst = LayoutStateService::getService()->stageModeEnabled;
    if (updates == 81) stageModeAfterSecond = LayoutStateService::getService()->stageModeEnabled;
  }
  void draw() override {
    app->draw();
    if (updates == 39) {
      nodeMode = renderGuiPicture(fbo, "main-window-node-mode.png");
      canvasInNodeMode = canvasDrawn();
    }
    if (updates == 79) {
      stageMode = renderGuiPicture(fbo, "main-window-stage-mode.png");
      canvasInStageMode = canvasDrawn();
    }
    if (updates == 119) {
      backToNodes = renderGuiPicture(fbo, "main-window-back.png");
      canvasBack = canvasDrawn();
      ofExit();
    }
  }
  // Whether the frame just drawn holds the node canvas.
  static bool canvasDrawn() {
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
      if (window->Active && std::string(window->Name).find("/My Editor_") != std::string::npos) return true;
    return false;
  }
  void exit() override { app->exit(); }

  void ctrlB() {
    app->keyPressed(OF_KEY_COMMAND);
    app->keyPressed('b');
    app->keyReleased('b');
    app->keyReleased(OF_KEY_COMMAND);
  }

  std::shared_ptr<MainApp> app;
  ofFbo fbo;
  int updates = 0;
  bool stageModeAfterFirst = false, stageModeAfterSecond = true;
  bool canvasInNodeMode = false, canvasInStageMode = true, canvasBack = false;
  ofPixels nodeMode, stageMode, backToNodes;
};

// Mean brightness, or mean excess of red over blue, of a picture's rectangle (top row first).
float mean(const ofPixels &picture, int x0, int y0, int x1, int y1, bool redness) {
  double sum = 0;
  int count = 0;
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3) {
      const uint8_t *p = picture.getData() + 4 * (y * MainWindowWidth + x);
      sum += redness ? double(p[0]) - double(p[2]) : (p[0] + p[1] + p[2]) / 3.0;
      count++;
    }
  return count ? float(sum / count) : 0.0f;
}
} // namespace

class MainWindowApp : public GLTest {};

TEST_F(MainWindowApp, CtrlBSwitchesToStageModeWithTheOutputAndBack) {
  TempHome home;
  std::string dataFolder = home.path() + "/.local/share/com.marrowfen.vestrel";
  std::filesystem::create_directories(dataFolder);
  // A generator feeding Blur, so the stage has an output to show.
  nlohmann::json config = {
      {"configType", "full"},
      {"sources",
       {{"lava", {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", "lava"}, {"x", 0}, {"y", 0}}}}},
      {"shaders",
       {{"blur", {{"shaderType", 2}, {"shaderId", "blur"}, {"x", 300}, {"y", 0},
                  {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}}}},
      {"connections",
       {{"link", {{"id", "link"}, {"start", "lava"}, {"end", "blur"}, {"type", 1}, {"inputSlot", 0},
                  {"outputSlot", 0}}}}}};
  std::ofstream(dataFolder + "/config.json") << config.dump(4);

  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto runner = std::make_shared<StageModeRoundTrip>(std::make_shared<MainApp>(window));
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  EXPECT_TRUE(runner->stageModeAfterFirst);
  EXPECT_FALSE(runner->stageModeAfterSecond);
  ASSERT_TRUE(runner->nodeMode.isAllocated() && runner->stageMode.isAllocated() && runner->backToNodes.isAllocated());
  // The browser column is drawn in every state.
  EXPECT_GT(mean(runner->nodeMode, 20, 60, 300, 800, false), 10);
  // Stage mode's output child (the right half of the canvas column) shows the red lava picture
  // in place of the node canvas, which comes back with node mode.
  EXPECT_GT(mean(runner->stageMode, 900, 120, 1400, 400, true), 20);
  EXPECT_TRUE(runner->canvasInNodeMode);
  EXPECT_FALSE(runner->canvasInStageMode);
  EXPECT_TRUE(runner->canvasBack);
}

#define IMGUI_DEFINE_MATH_OPERATORS
#include "app/LayoutStateService.h"
#include "app/MainApp.h"
#include "editor/NodeLayoutView.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "online/StrandService.h"
#include "sources/VideoSourceService.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"
#include "views/ConfirmationDialog.h"
#include "views/MainStageView.h"

#include <backends/imgui_impl_glfw.h>
#include <chrono>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {
constexpr int Width = 1440;
constexpr int Height = 900;

// The active window whose name holds every one of the parts.
ImGuiWindow *windowNamed(std::initializer_list<std::string> parts) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows) {
    if (!window->Active) continue;
    std::string name = window->Name;
    bool all = true;
    for (const std::string &part : parts) all &= name.find(part) != std::string::npos;
    if (all) return window;
  }
  return nullptr;
}

// A first start of the application: keeps a picture of the welcome screen once the intro movie
// plays, clicks the first template's tile with the mouse, and keeps a picture of the canvas once
// it has drawn the template's nodes.
class WelcomePick : public ofBaseApp {
public:
  explicit WelcomePick(std::shared_ptr<MainApp> app) : app(std::move(app)) {}
  void setup() override {
    app->setup();
    fbo.allocate(Width, Height, GL_RGBA8);
    started = std::chrono::steady_clock::now();
  }
  void update() override {
    app->update();
    updates++;
    if (std::chrono::steady_clock::now() - started > std::chrono::minutes(1)) ofExit();
  }
  void draw() override {
    app->draw();
    ImGuiIO &io = ImGui::GetIO();
    WelcomeView &welcome = app->getMainStageView()->welcomeView;
    if (!clicked) {
      bool introShown = welcome.introPlayer.isLoaded() && welcome.introPlayer.getTexture().isAllocated();
      if (updates < 30 || !introShown || welcome.templateStrands.strands.empty()) return;
      firstTemplate = welcome.templateStrands.strands[0];
      ImGuiWindow *tile = windowNamed({"##templatesContainer", "/" + firstTemplate->id + "_"});
      if (!tile) return;
      welcomeShown = windowNamed({"##welcomeScreen"}) != nullptr;
      for (auto &strand : welcome.templateStrands.strands)
        tilesDrawn += windowNamed({"##templatesContainer", "/" + strand->id + "_"}) != nullptr;
      welcomePicture = renderGuiPicture(fbo, "welcome-screen.png");
      tileCentre = tile->Pos + tile->Size * 0.5f;
      // A click as the window delivers it: the pointer arrives, then the button goes down and up.
      // The pointer can only be moved into a window on the screen.
      glfwShowWindow(glfwWindow());
      ImGui_ImplGlfw_CursorEnterCallback(glfwWindow(), 1);
      glfwSetCursorPos(glfwWindow(), tileCentre.x, tileCentre.y);
      clickFrame = updates;
      clicked = true;
      return;
    }
    if (updates == clickFrame + 2) {
      pointerAt = io.MousePos;
      ImGui_ImplGlfw_MouseButtonCallback(glfwWindow(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    }
    if (updates == clickFrame + 4) ImGui_ImplGlfw_MouseButtonCallback(glfwWindow(), GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    if (updates == clickFrame + 6) {
      askedFirst = ConfirmationDialog::isOpen();
      if (askedFirst) ConfirmationDialog::confirm();
    }
    if (updates < clickFrame + 40) return;
    for (auto &shader : ShaderChainerService::getService()->allShaders()) {
      shaders++;
      nodesOnCanvas += NodeLayoutView::getInstance()->nodeForId(shader->shaderId) != nullptr;
    }
    for (auto &source : VideoSourceService::getService()->videoSources()) {
      sources++;
      nodesOnCanvas += NodeLayoutView::getInstance()->nodeForId(source->sourceId) != nullptr;
    }
    canvasPicture = renderGuiPicture(fbo, "welcome-template-on-canvas.png");
    glfwHideWindow(glfwWindow());
    ofExit();
  }
  void exit() override { app->exit(); }
  GLFWwindow *glfwWindow() { return GLTestContext::window()->getGLFWWindow(); }

  std::shared_ptr<MainApp> app;
  ofFbo fbo;
  int updates = 0;
  std::chrono::steady_clock::time_point started;
  std::shared_ptr<AvailableStrand> firstTemplate;
  bool welcomeShown = false;
  size_t tilesDrawn = 0;
  ImVec2 tileCentre, pointerAt;
  bool clicked = false;
  int clickFrame = 0;
  bool askedFirst = false;
  size_t shaders = 0, sources = 0, nodesOnCanvas = 0;
  ofPixels welcomePicture, canvasPicture;
};

// Distinct colours (in steps of 16 per channel) over a rectangle of a picture stored top row first.
size_t colours(const ofPixels &picture, const ImRect &rect) {
  std::set<int> seen;
  for (int y = int(rect.Min.y); y < int(rect.Max.y); y += 2)
    for (int x = int(rect.Min.x); x < int(rect.Max.x); x += 2) {
      if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
      const uint8_t *p = picture.getData() + 4 * (y * Width + x);
      seen.insert((p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16));
    }
  return seen.size();
}
} // namespace

class WelcomeStart : public GLTest {};

TEST_F(WelcomeStart, AFirstStartShowsTheTemplateGridAndAClickedTemplatePutsItsNodesOnTheCanvas) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(Width, Height);
  auto app = std::make_shared<MainApp>(window);
  auto runner = std::make_shared<WelcomePick>(app);
  ofSetFrameRate(60);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  EXPECT_TRUE(StrandService::getService()->demoStrand) << "the demonstration strand is bundled";
  WelcomeView &welcome = app->getMainStageView()->welcomeView;
  EXPECT_TRUE(welcome.introPlayer.isLoaded()) << "the intro movie is bundled";
  ASSERT_TRUE(runner->clicked) << "no welcome screen with a template tile and the intro movie within a minute";
  EXPECT_TRUE(runner->welcomeShown) << "no layout saved yet";
  ASSERT_GE(welcome.templateStrands.strands.size(), 5u) << "the bundled templates are listed";
  EXPECT_GE(runner->tilesDrawn, 4u) << "two full rows of the grid";
  // The tile shows the template's preview, not a flat face.
  ImRect tile(runner->tileCentre - ImVec2(60, 40), runner->tileCentre + ImVec2(60, 40));
  EXPECT_GT(colours(runner->welcomePicture, tile), 12u);

  EXPECT_EQ(runner->pointerAt.x, runner->tileCentre.x) << "the pointer reached the tile";
  EXPECT_EQ(runner->pointerAt.y, runner->tileCentre.y);
  ASSERT_TRUE(runner->canvasPicture.isAllocated()) << "the run ended before the template was drawn";
  EXPECT_FALSE(LayoutStateService::getService()->showWelcomeScreen) << "a picked template hides the screen";
  EXPECT_GT(runner->shaders, 0u);
  EXPECT_GT(runner->sources, 0u);
  EXPECT_FALSE(ShaderChainerService::getService()->connections.empty());
  EXPECT_EQ(runner->nodesOnCanvas, runner->shaders + runner->sources) << "every node of the template is on the canvas";
}

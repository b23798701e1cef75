#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "editor/NodeLayoutView.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "online/StrandService.h"
#include "sources/VideoSourceService.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"
#include "views/MainStageView.h"

#include <backends/imgui_impl_glfw.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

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
} // namespace

class WelcomeStart : public GLTest {};

// A first start keeps a picture of the welcome screen once the intro movie plays, clicks the
// first template's tile with the mouse as the window delivers it, and keeps a picture of the
// canvas once it has drawn the template's nodes.
TEST_F(WelcomeStart, AFirstStartShowsTheTemplateGridAndAClickedTemplatePutsItsNodesOnTheCanvas) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  GLFWwindow *glfw = window->getGLFWWindow();
  auto app = std::make_shared<MainApp>(window);
  bool done = false;
  auto runner = std::make_shared<FrameLimitedApp>(app, 0, [&] { return done; });
  ofFbo fbo;
  fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
  WelcomeView &welcome = app->getMainStageView()->welcomeView;
  bool welcomeShown = false, clicked = false;
  size_t tilesDrawn = 0, shaders = 0, sources = 0, nodesOnCanvas = 0;
  int clickFrame = 0, clicks = 0;
  ImVec2 tileCentre, pointerAt;
  ofPixels welcomePicture, canvasPicture;
  auto firstTile = [&] {
    return windowNamed({"##templatesContainer", "/" + welcome.templateStrands.strands[0]->id + "_"});
  };
  runner->drawn = [&] {
    int updates = runner->updates;
    if (!clicked) {
      bool introShown = welcome.introPlayer.isLoaded() && welcome.introPlayer.getTexture().isAllocated();
      if (updates < 30 || !introShown || welcome.templateStrands.strands.empty()) return;
      ImGuiWindow *tile = firstTile();
      if (!tile) return;
      welcomeShown = windowNamed({"##welcomeScreen"}) != nullptr;
      for (auto &strand : welcome.templateStrands.strands)
        tilesDrawn += windowNamed({"##templatesContainer", "/" + strand->id + "_"}) != nullptr;
      welcomePicture = renderGuiPicture(fbo, "welcome-screen.png");
      tileCentre = tile->Pos + tile->Size * 0.5f;
      glfwShowWindow(glfw);
      clickFrame = updates;
      clicked = true;
    }
    // On a loaded machine the window can take its size late, and other programs' windows on
    // the shared test display can cover ours and take the pointer between frames: raise ours,
    // bring the pointer back before the press and the release, and click once more (at most
    // twice more) when no template opened.
    if (updates == clickFrame + 40 && LayoutStateService::getService()->showWelcomeScreen && clicks < 3) {
      // The window may have taken its size only now, moving the tile.
      if (ImGuiWindow *tile = firstTile())
        tileCentre = tile->Pos + tile->Size * 0.5f;
      clickFrame = updates;
    }
    if (updates == clickFrame || updates == clickFrame + 1 || updates == clickFrame + 3) {
      glfwFocusWindow(glfw);
      ImGui_ImplGlfw_CursorEnterCallback(glfw, 1);
      glfwSetCursorPos(glfw, tileCentre.x, tileCentre.y);
    }
    if (updates == clickFrame + 2) {
      // Where the last click landed: the one that opened the template.
      pointerAt = ImGui::GetIO().MousePos;
      ImGui_ImplGlfw_MouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    }
    if (updates == clickFrame + 4) {
      ImGui_ImplGlfw_MouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
      clicks++;
    }
    if (updates < clickFrame + 40 || done) return;
    for (auto &shader : ShaderChainerService::getService()->allShaders()) {
      shaders++;
      nodesOnCanvas += NodeLayoutView::getService()->nodeForId(shader->shaderId) != nullptr;
    }
    for (auto &source : VideoSourceService::getService()->videoSources()) {
      sources++;
      nodesOnCanvas += NodeLayoutView::getService()->nodeForId(source->sourceId) != nullptr;
    }
    canvasPicture = renderGuiPicture(fbo, "welcome-template-on-canvas.png");
    done = true;
  };
  ofSetFrameRate(60);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  glfwHideWindow(glfw);
  window->setWindowShape(64, 64);

  EXPECT_TRUE(StrandService::getService()->demoStrand) << "the demonstration strand is bundled";
  EXPECT_TRUE(welcome.introPlayer.isLoaded()) << "the intro movie is bundled";
  ASSERT_TRUE(clicked) << "no welcome screen with a template tile and the intro movie within a minute";
  EXPECT_TRUE(welcomeShown) << "no layout saved yet";
  ASSERT_GE(welcome.templateStrands.strands.size(), 5u) << "the bundled templates are listed";
  EXPECT_GE(tilesDrawn, 4u) << "two full rows of the grid";
  // The tile shows the template's preview, not a flat face.
  EXPECT_GT(greyLevels(welcomePicture, ImRect(tileCentre - ImVec2(60, 40), tileCentre + ImVec2(60, 40))), 6u);
  EXPECT_EQ(pointerAt.x, tileCentre.x) << "the clicking pointer was on the tile";
  EXPECT_EQ(pointerAt.y, tileCentre.y);

  ASSERT_TRUE(canvasPicture.isAllocated()) << "the run ended before the template was drawn";
  EXPECT_FALSE(LayoutStateService::getService()->showWelcomeScreen) << "a picked template hides the screen";
  EXPECT_GT(shaders, 0u);
  EXPECT_GT(sources, 0u);
  EXPECT_FALSE(ShaderChainerService::getService()->connections.empty());
  EXPECT_EQ(nodesOnCanvas, shaders + sources) << "every node of the template is on the canvas";
}

#include "core/ImageService.h"
#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

class TutorialApp : public GLTest {};

// The window's picture with where the tutorial's arrow and the welcome screen were drawn.
struct Shot {
  ofPixels picture;
  ImRect arrow{ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX)};
  bool welcome = false;
};

// A first start, with no configuration at all, shows the welcome screen over everything and
// the tutorial's first step on the empty canvas below it; Escape closes the welcome screen and
// the step greets the user: its titles and the arrow pointing at the source browser.
TEST_F(TutorialApp, AFirstStartShowsTheWelcomeStepOnTheCanvasOnceTheWelcomeScreenCloses) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto app = std::make_shared<MainApp>(window);
  auto runner = std::make_shared<FrameLimitedApp>(app, 80);
  ofFbo fbo;
  fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
  Shot underWelcome, alone;
  auto shoot = [&](Shot &shot, const std::string &fileName) {
    shot.picture = renderGuiPicture(fbo, fileName);
    if (auto arrow = ImageService::getService()->imageForName("left-arrow.png")) shot.arrow = textureRect(arrow->textureId);
    ImGuiWindow *popup = ImGui::FindWindowByName("##welcomeScreen");
    shot.welcome = popup && popup->Active;
  };
  runner->drawn = [&] {
    if (runner->updates == 40) {
      shoot(underWelcome, "first-start-welcome.png");
      app->keyPressed(OF_KEY_ESC);
      app->keyReleased(OF_KEY_ESC);
    }
    if (runner->updates == runner->frames) shoot(alone, "first-start.png");
  };
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  ASSERT_TRUE(underWelcome.picture.isAllocated() && alone.picture.isAllocated());
  EXPECT_TRUE(underWelcome.welcome) << "a first start shows the welcome screen";
  EXPECT_LT(underWelcome.arrow.Min.x, underWelcome.arrow.Max.x) << "the tutorial does not wait for it";
  EXPECT_FALSE(alone.welcome);

  const ofPixels &picture = alone.picture;
  const ImRect &arrowRect = alone.arrow;
  // 20 points right of the browser column, 321 points wide at this window width.
  const float left = 321 + 20;
  // The arrow is drawn 60 by 40 under the titles, at the step's left edge (bobbing a few points).
  ASSERT_LT(arrowRect.Min.x, arrowRect.Max.x) << "no tutorial arrow drawn";
  EXPECT_NEAR(arrowRect.Min.x, left, 8);
  EXPECT_NEAR(arrowRect.GetWidth(), 60, 1);
  EXPECT_GT(arrowRect.Min.y, 150);
  EXPECT_LT(arrowRect.Max.y, 400);
  // The titles above the arrow and the instructions under it are text on the canvas's background.
  EXPECT_GT(greyLevels(picture, ImRect(ImVec2(left, 150), ImVec2(left + 400, arrowRect.Min.y))), 4u);
  EXPECT_GT(greyLevels(picture, ImRect(ImVec2(left, arrowRect.Max.y), ImVec2(left + 400, arrowRect.Max.y + 80))), 4u);
}

#include "app/ImageService.h"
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

namespace {
constexpr int Width = 1440;
constexpr int Height = 900;
} // namespace

class TutorialApp : public GLTest {};

// A first start, with no configuration at all, greets the user on the empty canvas with the
// tutorial's first step: its titles and the arrow pointing at the source browser.
TEST_F(TutorialApp, AFirstStartShowsTheWelcomeStepOnTheCanvas) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(Width, Height);
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 60);
  ofFbo fbo;
  fbo.allocate(Width, Height, GL_RGBA8);
  ofPixels picture;
  ImRect arrowRect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  runner->drawn = [&] {
    if (runner->updates < runner->frames) return;
    picture = renderGuiPicture(fbo, "first-start.png");
    if (auto arrow = ImageService::getService()->imageForName("left-arrow.png")) arrowRect = textureRect(arrow->textureId);
  };
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  ASSERT_TRUE(picture.isAllocated());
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

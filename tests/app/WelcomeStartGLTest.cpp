#include "app/LayoutStateService.h"
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "online/StrandService.h"
#include "sources/VideoSourceService.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"
#include "views/ConfirmationDialog.h"
#include "views/MainStageView.h"

#include <gtest/gtest.h>

class WelcomeStart : public GLTest {};

TEST_F(WelcomeStart, AFirstStartShowsTheTemplatesAndATemplateFillsTheGraph) {
  TempHome home;
  auto window = GLTestContext::window();
  auto app = std::make_shared<MainApp>(window);
  auto runner = std::make_shared<FrameLimitedApp>(app, 5);
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  ASSERT_EQ(ofRunMainLoop(), 0);

  EXPECT_TRUE(LayoutStateService::getService()->showWelcomeScreen) << "no layout saved yet";
  WelcomeView &welcome = app->getMainStageView()->welcomeView;
  ASSERT_GE(welcome.templateStrands.strands.size(), 5u) << "the bundled templates are listed";
  EXPECT_TRUE(StrandService::getService()->demoStrand) << "the demonstration strand is bundled";
  EXPECT_TRUE(welcome.introPlayer.isLoaded()) << "the intro movie is bundled";

  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  welcome.templateStrands.onOpen(welcome.templateStrands.strands[0]);
  EXPECT_FALSE(ConfirmationDialog::isOpen()) << "an empty canvas needs no question";
  EXPECT_FALSE(ShaderChainerService::getService()->shaders.empty());
  EXPECT_FALSE(VideoSourceService::getService()->videoSourceMap.empty());
  EXPECT_FALSE(ShaderChainerService::getService()->connections.empty());
  EXPECT_FALSE(LayoutStateService::getService()->showWelcomeScreen);
}

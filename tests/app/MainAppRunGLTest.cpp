#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "ofUtils.h"
#include "params/MidiService.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <filesystem>

class MainAppRun : public GLTest {};

TEST_F(MainAppRun, RunsThreeHundredFramesWithTheClockAdvancing) {
  TempHome home;
  auto window = GLTestContext::window();
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 300);
  ofSetFrameRate(0);
  uint64_t frameBefore = ofGetFrameNum();
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);

  EXPECT_EQ(runner->updates, 300);
  EXPECT_EQ(ofGetFrameNum(), frameBefore + 300);
  auto time = TimeService::getService()->time;
  EXPECT_GT(time->value, 0.0f);
  EXPECT_EQ(ParameterService::getService()->parameterForId(time->paramId), time);
  EXPECT_TRUE(MidiService::getService()->portsOpened);
  // Without a sequencer the app runs on with no port open (the service says so once, when the
  // first app of this process made it).
  if (!std::filesystem::exists("/dev/snd/seq")) {
    EXPECT_TRUE(MidiService::getService()->inputs.empty());
    EXPECT_TRUE(MidiService::getService()->outputs.empty());
  }
}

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
  testing::internal::CaptureStdout();
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(runner->updates, 300);
  EXPECT_EQ(ofGetFrameNum(), frameBefore + 300);
  auto time = TimeService::getService()->time;
  EXPECT_GT(time->value, 0.0f);
  EXPECT_EQ(ParameterService::getService()->parameterForId(time->paramId), time);
  EXPECT_TRUE(MidiService::getService()->portsOpened);
  if (!std::filesystem::exists("/dev/snd/seq"))
    EXPECT_NE(out.find("MIDI is unavailable, running without MIDI"), std::string::npos) << "and the app ran on";
}

/*
 * Runs the complete application in the main loop, once for a fixed number of frames and once until
 * a recording is under way, and checks the state of the shared services afterwards.
 * FrameLimitedApp ends both runs, by its frame limit in the first test and by a callback in the
 * second. The second test also checks the temporary folder once background finishing is over.
 */
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "core/ConfigService.h"
#include "ofAppRunner.h"
#include "ofUtils.h"
#include "params/MidiService.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "platform/linux/AVFRecorder.h"
#include "sources/AVFRecorderWrapper.h"
#include "sources/VideoSourceService.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/PatternSource.h"
#include "support/TempFolder.h"
#include "views/MainStageView.h"

#include <gtest/gtest.h>
#include <filesystem>

class MainAppRun : public GLTest {};

TEST_F(MainAppRun, RunsThreeHundredFramesWithTheClockAdvancing) {
  TempHome home;
  auto window = GLTestContext::window();
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 300);
  ofSetFrameRate(0);
  // The counter may already have moved in earlier tests of this process, so only the difference is
  // checked.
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
    // Checked only without a sequencer; with one, the open ports depend on the machine.
    EXPECT_TRUE(MidiService::getService()->inputs.empty());
    EXPECT_TRUE(MidiService::getService()->outputs.empty());
  }
}

TEST_F(MainAppRun, QuittingWhileTheShareDialogRecordsFinishesItsPreviewAndLeavesNoFileBehind) {
  TempHome home;
  auto window = GLTestContext::window();
  auto app = std::make_shared<MainApp>(window);
  // Points into a view reached through app, which the test holds until its end, so it can still be
  // read after the loop.
  ShareStrandView *share = nullptr;
  auto runner = std::make_shared<FrameLimitedApp>(app, 0, [&] {
    // Runs on the first call only: the recording is set up from inside the running loop, and share
    // being set marks it as done.
    if (!share) {
      LayoutStateService::getService()->showWelcomeScreen = false;
      auto source = std::make_shared<PatternSource>("shared");
      VideoSourceService::getService()->addVideoSource(source, source->id(), 0);
      VideoSourceService::getService()->updateVideoSources();
      app->getMainStageView()->shareOpen = true;
      share = &app->getMainStageView()->shareStrandView;
      share->open(Strand{{}, {source}, "Quitting"});
      share->startVideoRecording();
      EXPECT_EQ(share->state, ShareStrandView::Recording) << share->errorMessage;
    }
    // Quit a few frames into the recording.
    return share->state != ShareStrandView::Recording || share->recorder->getRecordingDuration() > 0.3f;
  });
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  ASSERT_TRUE(share && share->recorder);
  EXPECT_FALSE(share->recorder->isRecording()) << "the quit stops the preview";

  // What the program does before it ends.
  AVFRecorder::waitForFinishes();
  std::string temp = ConfigService::getService()->tempFolder();
  std::vector<std::string> left;
  for (const auto &entry : std::filesystem::directory_iterator(temp)) left.push_back(entry.path().filename().string());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(left.empty()) << "left in the temporary folder: " << left.front();
}

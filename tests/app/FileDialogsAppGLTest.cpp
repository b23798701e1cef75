#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "ofSystemUtils.h"
#include "support/AppRun.h"
#include "support/DialogStandIn.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// The application with its dialogs answered by the named program.
std::shared_ptr<MainApp> appWithDialogProgram(const std::string &program) {
  // The variable exists only while MainApp is constructed, so the program has to be picked up
  // there; a later read would not see it, and neither do later tests.
  setenv("VESTREL_DIALOG_PROGRAM", program.c_str(), 1);
  auto app = std::make_shared<MainApp>(GLTestContext::window());
  unsetenv("VESTREL_DIALOG_PROGRAM");
  return app;
}
} // namespace

class FileDialogsApp : public GLTest {
protected:
  void TearDown() override {
    ofSetDialogProvider(nullptr);
    ConfigService::getService()->closeWorkspace();
  }
};

// "Save Workspace" waits for the user beside the frame loop; the answer comes back as a task at
// the start of a frame and the workspace is saved where the user chose.
TEST_F(FileDialogsApp, FramesGoOnWhileADialogIsOpenAndTheAnswerIsApplied) {
  TempHome home;
  DialogStandIn standIn;
  ConfigService *config = ConfigService::getService();
  const std::string chosen = home.path() + "/Live Set.json";
  int askedAt = -1;
  // Declared before it is assigned because the callback reads runner->updates through this
  // variable, captured by reference. The limit of 0 leaves the end of the run to the callback.
  std::shared_ptr<FrameLimitedApp> runner;
  runner = std::make_shared<FrameLimitedApp>(appWithDialogProgram(standIn.program()), 0, [&] {
    int frame = runner->updates;
    if (frame == 5) config->saveWorkspaceAs();
    if (askedAt < 0 && standIn.asked()) askedAt = frame;
    // The answer is held back for 30 frames: asked at frame 7, it comes at frame 37. If the dialog
    // blocked the loop, that frame would never arrive.
    if (askedAt >= 0 && frame == askedAt + 30) standIn.choose(chosen);
    return config->hasWorkspace();
  });
  ofSetFrameRate(0);
  ofRunApp(GLTestContext::window(), runner);
  EXPECT_EQ(ofRunMainLoop(), 0);

  ASSERT_GE(askedAt, 0) << "the dialog program was started";
  ASSERT_TRUE(config->hasWorkspace());
  EXPECT_GT(runner->updates, askedAt + 30) << "frames ran while the dialog was open";
  EXPECT_EQ(config->currentWorkspace()->path, chosen);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  // The dialog is offered a name starting with "Workspace-" in the workspaces folder, although the
  // user picks another path.
  EXPECT_NE(standIn.arguments().find("--filename=" + config->workspacesFolder() + "Workspace-"), std::string::npos)
      << standIn.arguments();
}

// No dialog program: one clear error, and the app runs on unchanged.
TEST_F(FileDialogsApp, AMissingDialogProgramLogsOneErrorAndChangesNothing) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  std::shared_ptr<FrameLimitedApp> runner;
  runner = std::make_shared<FrameLimitedApp>(appWithDialogProgram(home.path() + "/no-such-dialog"), 0, [&] {
    if (runner->updates == 5) config->saveWorkspaceAs();
    // Leaves 15 more frames after the request, in which a repeated error or a late change would
    // show.
    return runner->updates >= 20;
  });
  ofSetFrameRate(0);
  ofRunApp(GLTestContext::window(), runner);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ofRunMainLoop(), 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(runner->updates, 20);
  EXPECT_FALSE(config->hasWorkspace());
  EXPECT_FALSE(ofIsDialogOpen());
  std::string error = "\"Save Workspace\" cannot be shown: no file dialog program found";
  auto first = log.find(error);
  EXPECT_NE(first, std::string::npos) << log;
  // Searching again from one past the first match finds a second copy of the error, if there is
  // one.
  EXPECT_EQ(log.find(error, first + 1), std::string::npos) << "once: " << log;
}

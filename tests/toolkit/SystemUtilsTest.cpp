#include "ofDialogProcess.h"
#include "ofSystemUtils.h"

#include "support/DialogStandIn.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>

namespace {
class AnsweringProvider : public ofDialogProvider {
public:
  ofFileDialogResult answer;
  ofFileDialogRequest last;
  void show(const ofFileDialogRequest &request, ofFileDialogAnswer respond) override {
    last = request;
    respond(answer);
  }
};

// Stands in for the application's task queue: answers wait here until the test's "frame" runs them.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ofSetDialogAnswerPoster([this](std::function<void()> task) {
      std::lock_guard<std::mutex> lock(mutex);
      queue.push_back(std::move(task));
    });
  }
  void TearDown() override {
    ofSetDialogProvider(nullptr);
    ofSetDialogAnswerPoster(nullptr);
  }
  // One frame's worth of queued tasks.
  void runQueued() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex);
      batch.swap(queue);
    }
    for (auto &task : batch) task();
  }
  // Frames until the condition holds (or the wait's deadline passed).
  bool framesUntil(const std::function<bool()> &condition) {
    return waitUntil([&] {
      if (condition()) return true;
      runQueued();
      return false;
    });
  }
  // Records the answer the caller gets.
  ofFileDialogAnswer record() {
    return [this](const ofFileDialogResult &result) { chosen = result; };
  }

  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  std::optional<ofFileDialogResult> chosen;
};
} // namespace

TEST_F(DialogTest, AnInstalledProviderAnswersAndOnlyAChoiceReachesTheCaller) {
  auto provider = std::make_shared<AnsweringProvider>();
  ofSetDialogProvider(provider);
  EXPECT_TRUE(ofSystemLoadDialog("Open Workspace", false, "/data/workspaces/", record()));
  EXPECT_FALSE(chosen) << "cancelled";
  EXPECT_FALSE(ofIsDialogOpen());
  EXPECT_EQ(provider->last.kind, ofFileDialogRequest::Open);
  EXPECT_EQ(provider->last.folder, "/data/workspaces/");

  provider->answer = {true, "shot.png", "/chosen/shot.png"};
  EXPECT_TRUE(ofSystemSaveDialog("shot.png", "Save Screenshot", "/data/exports/", record()));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->getPath(), "/chosen/shot.png");
  EXPECT_EQ(provider->last.title, "Save Screenshot");
  EXPECT_EQ(provider->last.defaultName, "shot.png");
  EXPECT_FALSE(ofIsDialogOpen());
}

// What the dialog program is given for each kind, names and titles passed verbatim.
TEST_F(DialogTest, TheProgramStartsInTheRequestedFolderWithArgumentsPassedVerbatim) {
  struct Case {
    std::function<bool(ofFileDialogAnswer)> ask;
    std::string arguments;
  };
  const std::string folder = "/home/me/My Exports";
  std::vector<Case> cases = {
      {[&](ofFileDialogAnswer a) { return ofSystemSaveDialog("a $(touch pwned) 'b'.png", "Save \"Strand\"", folder, a); },
       "--file-selection\n--save\n--confirm-overwrite\n--filename=/home/me/My Exports/a $(touch pwned) 'b'.png\n"
       "--title=Save \"Strand\"\n"},
      {[&](ofFileDialogAnswer a) { return ofSystemLoadDialog("Open Workspace", false, folder + "/", a); },
       "--file-selection\n--filename=/home/me/My Exports/\n--title=Open Workspace\n"},
      {[&](ofFileDialogAnswer a) { return ofSystemLoadDialog("Choose Directory", true, folder, a); },
       "--file-selection\n--directory\n--filename=/home/me/My Exports/\n--title=Choose Directory\n"},
  };
  DialogStandIn standIn;
  ofSetDialogProvider(std::make_shared<ofDialogProcess>(standIn.program()));
  for (const Case &c : cases) {
    chosen.reset();
    standIn.choose("/home/me/My Shots/shot 1.png");
    ASSERT_TRUE(c.ask(record()));
    framesUntil([&] { return chosen.has_value(); });
    ASSERT_TRUE(chosen) << c.arguments;
    EXPECT_EQ(chosen->getPath(), "/home/me/My Shots/shot 1.png");
    EXPECT_EQ(chosen->getName(), "shot 1.png");
    EXPECT_EQ(standIn.arguments(), c.arguments);
    EXPECT_FALSE(ofIsDialogOpen());
  }
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// The call returns at once; the answer comes through the queue, frames later; a second request
// meanwhile is ignored and logged once; a cancel reaches no caller.
TEST_F(DialogTest, WhileADialogIsOpenFramesGoOnAndFurtherRequestsAreIgnored) {
  DialogStandIn standIn;
  ofSetDialogProvider(std::make_shared<ofDialogProcess>(standIn.program()));
  ASSERT_TRUE(ofSystemSaveDialog("x.json", "Save Strand", "/tmp", record()));
  EXPECT_TRUE(ofIsDialogOpen());
  framesUntil([&] { return standIn.asked(); });
  for (int frame = 0; frame < 20; ++frame) runQueued();
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(ofIsDialogOpen());

  testing::internal::CaptureStdout();
  EXPECT_FALSE(ofSystemSaveDialog("y.json", "Save Strand", "/tmp", record()));
  EXPECT_FALSE(ofSystemLoadDialog("Open Workspace", false, "/tmp", record()));
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("\"Save Strand\" ignored: another dialog is still open"), std::string::npos) << log;
  EXPECT_EQ(log.find("Open Workspace"), std::string::npos) << "logged once: " << log;
  EXPECT_NE(standIn.arguments().find("x.json"), std::string::npos) << "no second program started";

  standIn.choose("/tmp/x.json");
  auto posted = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return !queue.empty();
  };
  ASSERT_TRUE(waitUntil(posted));
  EXPECT_FALSE(chosen) << "the answer waits for the main thread";
  runQueued();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->getPath(), "/tmp/x.json");

  chosen.reset();
  ASSERT_TRUE(ofSystemSaveDialog("z.json", "Save Strand", "/tmp", record())) << "free again after the answer";
  standIn.cancel();
  framesUntil([] { return !ofIsDialogOpen(); });
  EXPECT_FALSE(ofIsDialogOpen());
  EXPECT_FALSE(chosen) << "a cancel reaches no caller";
}

// A wrapper script's dialog leaves a child holding its output open: the answer is what the
// program wrote before it exited, and the next dialog is accepted.
TEST_F(DialogTest, TheAnswerComesWhenTheProgramExitsThoughAChildItLeftHoldsItsOutput) {
  DialogStandIn standIn(true);
  ofSetDialogProvider(std::make_shared<ofDialogProcess>(standIn.program()));
  for (const std::string path : {"/tmp/first.json", "/tmp/second.json"}) {
    chosen.reset();
    standIn.choose(path);
    ASSERT_TRUE(ofSystemSaveDialog("x.json", "Save Strand", "/tmp", record())) << path << ": accepted";
    framesUntil([&] { return chosen.has_value(); });
    ASSERT_TRUE(chosen) << path;
    EXPECT_EQ(chosen->getPath(), path);
    EXPECT_FALSE(ofIsDialogOpen());
    EXPECT_TRUE(standIn.leftChildRunning()) << "the child still holds the output";
  }
}

// Quitting with such a dialog open ends the program and what it started, without waiting for
// the child to let go of the output.
TEST_F(DialogTest, QuittingWithADialogOpenEndsItsWholeProcessGroup) {
  DialogStandIn standIn(true);
  auto dialogs = std::make_shared<ofDialogProcess>(standIn.program());
  ofSetDialogProvider(dialogs);
  ASSERT_TRUE(ofSystemLoadDialog("Open Workspace", false, "/tmp", record()));
  framesUntil([&] { return standIn.asked(); });
  ASSERT_TRUE(standIn.leftChildRunning());

  ofSetDialogProvider(nullptr);
  auto quit = std::async(std::launch::async, [&dialogs] { dialogs.reset(); });
  bool ended = quit.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  // Lets a quit stuck on the child end, so the failure is reported.
  if (!ended) kill(standIn.leftChild(), SIGKILL);
  quit.wait();
  EXPECT_TRUE(ended) << "the quit waited for the child";
  framesUntil([&] { return !standIn.leftChildRunning(); });
  EXPECT_FALSE(standIn.leftChildRunning());
  runQueued();
  EXPECT_FALSE(chosen);
}

// A dialog program that ignores SIGTERM, like the child it waits on, still ends at quit: the
// group gets SIGKILL once the grace after SIGTERM has passed.
TEST_F(DialogTest, QuittingEndsADialogProgramThatIgnoresSigterm) {
  TempFolder files;
  const std::string dir = "'" + files.path() + "'";
  const std::string program = files.write("dialog", "#!/bin/sh\n"
                                                    "trap '' TERM\n"
                                                    "/bin/sleep 120 &\n"
                                                    "echo $$ $! > " + dir + "/pids.part\n"
                                                    "/bin/mv " + dir + "/pids.part " + dir + "/pids\n"
                                                    "wait\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  auto dialogs = std::make_shared<ofDialogProcess>(program);
  ofSetDialogProvider(dialogs);
  ASSERT_TRUE(ofSystemLoadDialog("Open Workspace", false, "/tmp", record()));
  ASSERT_TRUE(waitUntil([&] { return !files.read("pids").empty(); }));
  pid_t group = 0, child = 0;
  std::istringstream(files.read("pids")) >> group >> child;
  ASSERT_TRUE(processRunning(child));

  ofSetDialogProvider(nullptr);
  auto quit = std::async(std::launch::async, [&dialogs] { dialogs.reset(); });
  bool ended = quit.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  // Lets a quit stuck on the program end, so the failure is reported.
  if (!ended) kill(-group, SIGKILL);
  quit.wait();
  EXPECT_TRUE(ended) << "the quit waited for a program that ignores SIGTERM";
  EXPECT_TRUE(waitUntil([&] { return !processRunning(child); })) << "the program's child still runs";
  runQueued();
  EXPECT_FALSE(chosen);
}

// Without a stand-in the dialog programs are looked up on PATH: zenity, else kdialog with its
// own arguments; with neither, one clear error and nothing else.
TEST_F(DialogTest, ZenityElseKdialogElseOneClearError) {
  DialogStandIn standIn;
  TempFolder kdialogOnly, nothing;
  std::filesystem::create_symlink(standIn.folder() + "/kdialog", kdialogOnly.path() + "/kdialog");
  std::string previousPath = std::getenv("PATH");
  struct Case {
    std::string path, arguments;
  };
  std::vector<Case> cases = {
      {standIn.folder(), "--file-selection\n--save\n--confirm-overwrite\n--filename=/data/exports/shot.jpg\n"
                         "--title=Save Screenshot\n"},
      {kdialogOnly.path(), "--getsavefilename\n/data/exports/shot.jpg\n--title\nSave Screenshot\n"},
  };
  ofSetDialogProvider(nullptr);
  for (const Case &c : cases) {
    setenv("PATH", c.path.c_str(), 1);
    chosen.reset();
    standIn.choose("/data/exports/mine.jpg");
    ofSystemSaveDialog("shot.jpg", "Save Screenshot", "/data/exports", record());
    framesUntil([&] { return chosen.has_value(); });
    EXPECT_TRUE(chosen) << c.path;
    EXPECT_EQ(standIn.arguments(), c.arguments);
  }

  setenv("PATH", nothing.path().c_str(), 1);
  chosen.reset();
  testing::internal::CaptureStderr();
  ofSystemSaveDialog("x.json", "Save Strand", "/tmp", record());
  std::string log = testing::internal::GetCapturedStderr();
  setenv("PATH", previousPath.c_str(), 1);
  EXPECT_EQ(log, "[error] ofDialogProcess: \"Save Strand\" cannot be shown: no file dialog program found (install "
                 "zenity or kdialog)\n");
  runQueued();
  EXPECT_FALSE(chosen);
  EXPECT_FALSE(ofIsDialogOpen());
}

/*
 * Drives the share dialog through its states, from Idle by way of Recording, Captured and
 * Uploading to Shared, and checks which movies stay in the temporary folder. The view gets its
 * recorder from makeRecorder: the fixture supplies a fake, and tests that need the real writer set
 * it to nullptr. The end of a recording is reported off the main thread and changes the view's
 * state when app.runMainThreadTasks() runs, so tests call that after a stop and before they look
 * at the result.
 */
#include "app/MainApp.h"
#include "core/ConfigService.h"
#include "graph/ShaderChainerService.h"
#include "platform/linux/AVFRecorder.h"
#include "sources/AVFRecorderWrapper.h"
#include "support/AppRun.h"
#include "support/DrivenClock.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/InjectedFaults.h"
#include "support/WaitUntil.h"
#include "views/ShareStrandView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Records nothing: says what it is told to, writes a small file at the path and reports the
// end of a recording from a thread of its own, as the real writer does.
class FakeRecorder : public AVFRecorderWrapper {
public:
  bool setup(const std::string &path, int, int, const std::string &, float) override {
    // The path is kept even when setup is told to fail; stop() writes its file there.
    this->path = path;
    return setupWorks;
  }
  bool setupAudio(float, int channels) override {
    audioChannels = channels;
    return true;
  }
  void setMaxDuration(float) override {}
  // The handler is stored but never called here; the fake reports an end only through the callback
  // given to stop().
  void setCompletionHandler(std::function<void(bool, const std::string &)> handler) override { completion = handler; }
  bool start() override {
    // A refused start leaves isRecording() false, as nothing has begun.
    recording = startWorks;
    return startWorks;
  }
  bool isRecording() const override { return recording; }
  bool addFrame(const ofPixels &) override { return ++frames > 0; }
  float getRecordingDuration() const override { return 1; }
  bool addAudioSamples(const float *samples, int count) override {
    // The count is in sample frames, not floats: 2 frames on 2 channels copy 4 values. It relies
    // on audioChannels being set first, since with 0 nothing is copied.
    unchanged.assign(samples, samples + count * audioChannels);
    return true;
  }
  // Kept in a different vector from addAudioSamples(), so a test can tell samples that were passed
  // through from samples the view converted.
  bool addAudioBuffer(const std::vector<float> &samples) override {
    converted = samples;
    return true;
  }
  void stop(std::function<void(bool)> onFinished) override {
    recording = false;
    // The file is written and closed before the callback runs, so it is complete when the view
    // hears of the end. Its 2048 bytes are the size the state table test expects.
    std::ofstream(path, std::ios::binary) << std::string(2048, 'm');
    // The join means the callback has returned when stop() returns, so one runMainThreadTasks()
    // afterwards is enough, although the report still came from another thread.
    if (onFinished) std::thread([onFinished, ok = stopSucceeds] { onFinished(ok); }).join();
  }

  std::string path;
  bool setupWorks = true, startWorks = true, stopSucceeds = true, recording = false;
  int frames = 0, audioChannels = 0;
  std::vector<float> unchanged, converted;
  std::function<void(bool, const std::string &)> completion;
};
} // namespace

class ShareStrandViewGLTest : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    // The flags are copied into the fake when the view asks for a recorder, so a test has to set
    // them before startVideoRecording(). Each call replaces fake with the newest recorder.
    view.makeRecorder = [this] {
      fake = std::make_shared<FakeRecorder>();
      fake->setupWorks = setupWorks;
      fake->startWorks = startWorks;
      fake->stopSucceeds = stopSucceeds;
      return fake;
    };
  }
  // A source and one effect, rendered once.
  Strand chain(const std::string &name) {
    auto source = addPatternSource();
    auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
    auto connection = link(source, shader);
    renderFrame();
    // The order matters: the source comes first and the effect last, and the view takes its output
    // from the end of the list.
    return Strand{{connection}, {source, shader}, name};
  }

  // Declared before the view, so it is destroyed after it.
  MainApp app{nullptr};
  ShareStrandView view;
  std::shared_ptr<FakeRecorder> fake;
  bool setupWorks = true, startWorks = true, stopSucceeds = true;
};

TEST_F(ShareStrandViewGLTest, OpeningTakesTheNameAsTitleAndStartsIdle) {
  view.open(Strand{{}, {}, ""});
  EXPECT_STREQ(view.title, "Untitled Strand");
  // A name of 200 characters is cut to the first 127.
  view.open(Strand{{}, {}, std::string(200, 'n')});
  EXPECT_EQ(std::string(view.title), std::string(127, 'n'));
  EXPECT_EQ(view.state, ShareStrandView::Idle);
  EXPECT_TRUE(view.visible);

  // A strand without connectables has no output frame, so capture and recording both stop with a
  // message and the state stays Idle.
  view.captureScreenshot();
  EXPECT_EQ(view.errorMessage, "No output to capture");
  view.startVideoRecording();
  EXPECT_EQ(view.errorMessage, "No output to record");
  EXPECT_EQ(view.state, ShareStrandView::Idle);
}

TEST_F(ShareStrandViewGLTest, CaptureRecordShareStateTable) {
  Strand strand = chain("Glow");
  view.open(strand);
  EXPECT_EQ(view.outputFrame(), strand.connectables[1]->frame()) << "the end of the chain is captured";

  view.captureScreenshot();
  EXPECT_EQ(view.state, ShareStrandView::Captured);
  EXPECT_FALSE(view.isVideo);
  // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(view.previewPng.substr(1, 3), "PNG");
  view.resetCapture();
  EXPECT_EQ(view.state, ShareStrandView::Idle);
  EXPECT_TRUE(view.previewPng.empty());

  setupWorks = false;
  view.startVideoRecording();
  EXPECT_EQ(view.errorMessage, "Failed to setup video recorder");
  // Setup has to work again here, or the failure of start() would not be reached.
  setupWorks = true;
  startWorks = false;
  view.startVideoRecording();
  EXPECT_EQ(view.errorMessage, "Failed to start recording");
  EXPECT_EQ(view.state, ShareStrandView::Idle);

  startWorks = true;
  view.startVideoRecording();
  ASSERT_EQ(view.state, ShareStrandView::Recording);
  EXPECT_TRUE(view.errorMessage.empty());
  DrivenClock clock;
  view.update();
  EXPECT_EQ(fake->frames, 1) << "the first frame goes at the next update";
  // 30 ms after the first frame is still too early; the next step of 4 ms makes it 34 ms, which is
  // past the 33 ms gap.
  clock.advance(0.03);
  view.update();
  EXPECT_EQ(fake->frames, 1) << "at most one frame every 33 ms";
  clock.advance(0.004);
  view.update();
  EXPECT_EQ(fake->frames, 2);
  // Copied now, to check after the share that this very file was deleted.
  std::string moviePath = view.videoPath;
  view.stopVideoRecording();
  EXPECT_EQ(view.state, ShareStrandView::Recording) << "the recorder's report waits for the main thread";
  app.runMainThreadTasks();
  EXPECT_EQ(view.state, ShareStrandView::Captured);
  EXPECT_TRUE(view.isVideo);
  EXPECT_EQ(view.videoBytes.size(), 2048u);
  EXPECT_FLOAT_EQ(view.videoSizeMB, 2048.0f / 1048576.0f);

  // A failed share comes back to the form with the preview kept; a shared one drops the movie.
  view.share();
  EXPECT_EQ(view.state, ShareStrandView::Uploading);
  // The result of the upload is handed in directly, so the outcome does not depend on a server. As
  // a failure goes back to Captured, the state is set to Uploading by hand before the success is
  // tried.
  view.shareFinished(false, "", "Too many shares. Please wait before sharing more.");
  EXPECT_EQ(view.state, ShareStrandView::Captured);
  EXPECT_EQ(view.errorMessage, "Too many shares. Please wait before sharing more.");
  EXPECT_EQ(view.videoBytes.size(), 2048u);
  view.state = ShareStrandView::Uploading;
  view.shareFinished(true, "https://example.com/s/1", "");
  EXPECT_EQ(view.state, ShareStrandView::Shared);
  EXPECT_EQ(view.shareUrl, "https://example.com/s/1");
  EXPECT_TRUE(view.videoBytes.empty());
  EXPECT_FALSE(fs::exists(moviePath));

  // A recording that fails returns to Idle with the reason.
  view.open(strand);
  stopSucceeds = false;
  view.startVideoRecording();
  view.stopVideoRecording();
  app.runMainThreadTasks();
  EXPECT_EQ(view.state, ShareStrandView::Idle);
  EXPECT_EQ(view.errorMessage, "Video recording failed");
}

TEST_F(ShareStrandViewGLTest, ClosingWhileRecordingStopsTheRecorderAndAReopenDropsItsResult) {
  Strand strand = chain("Glow");
  GuiDriver gui(ImVec2(1000, 700));
  bool open = true;
  view.open(strand);
  view.startVideoRecording();
  ASSERT_TRUE(fake->isRecording());
  auto draw = [&] { view.draw(&open); };
  gui.frames(2, draw);
  // ImGui derives the id of a window's close button by hashing "#CLOSE" with the window's own id
  // as seed, and that id is the hash of its title. The title here must therefore match the one the
  // dialog is drawn with.
  ImVec2 close = gui.locate(ImHashStr("#CLOSE", 0, ImHashStr("Share Strand")), draw);
  gui.click(close, draw);
  EXPECT_FALSE(open);
  EXPECT_FALSE(fake->isRecording()) << "the recorder does not run on unseen";

  // The report of the stopped recording is still queued at this point. Reopening before the tasks
  // run makes it arrive late, at a dialog that no longer belongs to it.
  open = true;
  view.open(strand);
  app.runMainThreadTasks();
  EXPECT_EQ(view.state, ShareStrandView::Idle) << "the old recording's end does not touch the new dialog";
  EXPECT_TRUE(view.videoBytes.empty());
}

TEST_F(ShareStrandViewGLTest, AudioBuffersAreMatchedToTheTrack) {
  Strand strand = chain("Glow");
  view.open(strand);
  view.startVideoRecording();
  // The fake needs the channel count to size its copy, and the view needs it to choose between
  // passing on and converting. Mono into a stereo track repeats each sample: 0.1, 0.2 becomes 0.1,
  // 0.1, 0.2, 0.2.
  fake->audioChannels = 2;
  view.recordingAudioChannels = 2;
  const float mono[] = {0.1f, 0.2f};
  view.onAudioBuffer(mono, 2, 1, 48000);
  EXPECT_EQ(fake->converted, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
  const float stereo[] = {0.1f, 0.3f, 0.5f, 0.7f};
  view.onAudioBuffer(stereo, 2, 2, 48000);
  EXPECT_EQ(fake->unchanged, (std::vector<float>{0.1f, 0.3f, 0.5f, 0.7f}));
  // Stereo into a mono track is averaged for each frame: (0.1 + 0.3) / 2 = 0.2 and (0.5 + 0.7) / 2
  // = 0.6.
  view.recordingAudioChannels = 1;
  fake->converted.clear();
  view.onAudioBuffer(stereo, 2, 2, 48000);
  ASSERT_EQ(fake->converted.size(), 2u);
  EXPECT_FLOAT_EQ(fake->converted[0], 0.2f);
  EXPECT_FLOAT_EQ(fake->converted[1], 0.6f);
  fake->converted.clear();
  view.onAudioBuffer(stereo, 1, 4, 48000);
  EXPECT_TRUE(fake->converted.empty()) << "other channel counts are dropped";
}

TEST_F(ShareStrandViewGLTest, APreviewStoppedAndThenDiscardedIsDeletedOnceItsWriterHasFinished) {
  // Stopped by the button or by the time limit, and the app quits before the writer is done.
  for (bool byTimeLimit : {false, true}) {
    SCOPED_TRACE(byTimeLimit ? "time limit" : "stop button");
    Strand strand = chain("Glow");
    view.makeRecorder = nullptr;  // the real writer
    view.open(strand);
    view.startVideoRecording();
    ASSERT_EQ(view.state, ShareStrandView::Recording) << view.errorMessage;
    std::string moviePath = view.videoPath;
    view.update();
    if (byTimeLimit) {
      // The recorder's clock is put 16 seconds ahead to take it past its time limit without
      // waiting. Moving lastFrameTime back a second gets the next update() past the gap between
      // frames, so that it reaches the recorder.
      auto later = AVFRecorderWrapper::Clock::now() + std::chrono::seconds(16);
      view.recorder->setClock([later] { return later; });
      view.lastFrameTime -= std::chrono::seconds(1);
      view.update();
    } else {
      view.stopVideoRecording();
    }
    ASSERT_FALSE(view.recorder->isRecording());
    // The writer may still be finishing the file here, so the checks for its absence come only
    // after the wait and the main thread's tasks.
    view.discardPreview();
    // What the program does before it ends.
    AVFRecorder::waitForFinishes();
    app.runMainThreadTasks();
    EXPECT_FALSE(fs::exists(moviePath));
    EXPECT_TRUE(fs::is_empty(ConfigService::getService()->tempFolder())) << "nothing left in the temporary folder";
  }
}

// Another instance that starts removes what runs that have ended left, not what an instance that
// runs is recording: each preview carries the id of the process that records it. A start finds
// those of its own id left by an earlier run (every run in a container has the same id).
TEST_F(ShareStrandViewGLTest, OnlyThePreviewsOfRunsThatEndedAreRemovedAtTheNextStart) {
  // A child that has exited and been waited for leaves an id that no longer belongs to a running
  // process. _exit() keeps the child from running the exit handlers it inherited from the test
  // program.
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  pid_t running = fork();
  if (running == 0) {
    // Sleeps until the signal below, so its id belongs to a live process while the previews are
    // removed.
    pause();
    _exit(0);
  }
  auto preview = [](pid_t pid) { return "preview_20261216_031500_" + std::to_string(pid) + ".mp4"; };
  // For id 50 and count 3 this gives ".preview_20261216_031500_50.mp4.50-3.part".
  auto part = [&](pid_t pid, int count) {
    return "." + preview(pid) + "." + std::to_string(pid) + "-" + std::to_string(count) + ".part";
  };
  std::string temp = ConfigService::getService()->tempFolder();
  std::vector<std::string> left = {preview(ended), part(ended, 3), preview(getpid()), part(getpid(), 2),
                                   // as earlier versions named them
                                   "preview_20261216_031500.mp4", ".preview_20261216_031500.mp4.4242-3.part"};
  // Files of the live process, then names that each miss the pattern in one respect, such as the
  // time, the extension, or the id and count before ".part".
  std::vector<std::string> others = {preview(running),
                                     part(running, 1),
                                     "preview_notes.mp4",
                                     "preview_20261216_031500.mov",
                                     "holiday.mp4",
                                     "preview_20261216_031500.mp4.txt",
                                     ".preview_20261216_031500.mp4.part"};
  for (const auto &name : left) std::ofstream(temp + "/" + name) << "movie";
  for (const auto &name : others) std::ofstream(temp + "/" + name) << "kept";
  ShareStrandView::removeLeftPreviews();
  // The child is ended only after the removal, and waited for so that it does not stay behind as a
  // zombie.
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  for (const auto &name : left) EXPECT_FALSE(fs::exists(temp + "/" + name)) << name;
  for (const auto &name : others) EXPECT_TRUE(fs::exists(temp + "/" + name)) << name;
}

TEST_F(ShareStrandViewGLTest, ARecordingThatAnotherStartFindsFinishesIntoItsPreview) {
  Strand strand = chain("Glow");
  view.makeRecorder = nullptr;  // the real writer
  view.open(strand);
  view.startVideoRecording();
  ASSERT_EQ(view.state, ShareStrandView::Recording) << view.errorMessage;
  view.update();
  std::string temp = ConfigService::getService()->tempFolder();
  auto parts = [&] {
    int count = 0;
    // extension() gives the text from the last dot on, so the ".mp4" inside a part's name does not
    // matter; each match adds 1.
    for (const auto &entry : fs::directory_iterator(temp)) count += entry.path().extension() == ".part";
    return count;
  };
  EXPECT_EQ(parts(), 1) << "the writer's part is there";
  // The other instance is the app started on the same home. A forked copy of this process would
  // start with the writer's locks held where the fork found them.
  AppProcessRun start = runAppProcess(getenv("HOME"), {}, 0);
  // Without this line of output, an app that ended before doing its start-up work would pass the
  // checks that follow.
  EXPECT_NE(start.output.find("Switching font scale"), std::string::npos) << "the app starts\n" << start.output;
  EXPECT_TRUE(WIFEXITED(start.status) && WEXITSTATUS(start.status) == 0) << "status " << start.status;
  EXPECT_EQ(parts(), 1);
  view.stopVideoRecording();
  // The real writer finishes in its own time, so the queued tasks are run again and again until
  // the state leaves Recording.
  EXPECT_TRUE(waitUntil([&] {
    app.runMainThreadTasks();
    return view.state != ShareStrandView::Recording;
  }));
  EXPECT_EQ(view.state, ShareStrandView::Captured) << view.errorMessage;
  EXPECT_TRUE(view.isVideo);
  EXPECT_FALSE(view.videoBytes.empty());
  EXPECT_TRUE(fs::exists(view.videoPath));
}

// A recorded movie whose reads fail ended the app: the read's error escaped the stream's
// iterator. The preview says so, and the log names the file.
TEST_F(ShareStrandViewGLTest, ARecordedMovieThatCannotBeReadIsReported) {
  view.open(chain("Glow"));
  view.startVideoRecording();
  ASSERT_EQ(view.state, ShareStrandView::Recording);
  std::string moviePath = view.videoPath;
  testing::internal::CaptureStderr();
  {
    // The scope spans the stop and the main thread's tasks, so the view's read of the movie falls
    // inside it. Only reads of this path fail; the fake can still write the file.
    InjectedFaults faults;
    faults.failEveryRead(moviePath);
    view.stopVideoRecording();
    app.runMainThreadTasks();
    // Shows that a read was really attempted, so the error below comes from the injected failure.
    EXPECT_GE(faults.reads(), 1);
  }
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Cannot read " + moviePath + ": Input/output error"), std::string::npos) << log;
  EXPECT_EQ(view.errorMessage, "Failed to read video file");
  EXPECT_TRUE(view.videoBytes.empty());
}

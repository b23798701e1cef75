// The frame loop while a file dialog is open: the real application with a moving generator
// source shown in an output window, a 3-second "Save Workspace" dialog answered by a stand-in
// dialog program. Prints
//   dialog open_s=3 frames_before=<b> frames_main=<n> frames_output=<m>
// b: main-window frames in the 3 s before the dialog opened; n and m: main- and output-window
// frames while it was open (the same as b when nothing waits for the dialog). Run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/ConfigService.h"
#include "core/DataFolders.h"
#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;
constexpr double OpenSeconds = 3;
const char *const SourceId = "lava";

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Counts the output window's frames; the window itself is unchanged.
class CountedOutput : public ofBaseApp {
public:
  explicit CountedOutput(std::shared_ptr<OutputWindow> output) : output(std::move(output)) {}
  void update() override { output->update(); }
  void draw() override {
    output->draw();
    ++frames;
  }
  void keyPressed(int key) override { output->keyPressed(key); }
  void keyReleased(int key) override { output->keyReleased(key); }
  void exit() override { output->exit(); }
  std::shared_ptr<OutputWindow> output;
  int frames = 0;
};

// Warm-up, 3 s counted before the dialog, then the dialog until its answer has arrived.
class DialogBenchApp : public ofBaseApp {
public:
  explicit DialogBenchApp(std::shared_ptr<MainApp> app) : app(std::move(app)) {}
  void setup() override { app->setup(); }
  void update() override {
    app->update();
    ++frames;
    VideoSourceService *sources = VideoSourceService::getService();
    if (frames == 10) {
      auto source = sources->videoSourceForId(SourceId);
      if (!source) return fail("the generator source did not load");
      sources->openOutputWindow(source);
      auto output = sources->outputWindowMap[SourceId];
      auto shown = output ? output->window.lock() : nullptr;
      if (!shown) return fail("no output window");
      counted = std::make_shared<CountedOutput>(output);
      ofRunApp(shown, counted);
    }
    if (frames == 60) {
      before = Clock::now();
      framesAtBefore = frames;
    }
    if (frames > 60 && !opened && secondsSince(before) >= OpenSeconds) {
      framesBefore = frames - framesAtBefore;
      ConfigService::getService()->saveWorkspaceAs();
      if (!ofIsDialogOpen()) return fail("the dialog did not open");
      opened = true;
      framesAtOpen = frames;
      outputAtOpen = counted->frames;
    }
    if (opened && !ofIsDialogOpen()) {
      framesMain = frames - framesAtOpen;
      framesOutput = counted->frames - outputAtOpen;
      done = true;
      ofExit();
    }
    if (secondsSince(start) > 120) fail("timed out");
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }
  void fail(const char *why) {
    std::fprintf(stderr, "dialog_bench: %s\n", why);
    ofExit(1);
  }

  std::shared_ptr<MainApp> app;
  std::shared_ptr<CountedOutput> counted;
  Clock::time_point start = Clock::now(), before;
  int frames = 0, framesAtBefore = 0, framesAtOpen = 0, outputAtOpen = 0;
  int framesBefore = 0, framesMain = 0, framesOutput = 0;
  bool opened = false, done = false;
};
} // namespace

int main() {
  // The bench's home holds one generator source and the stand-in program.
  BenchRun run;
  std::filesystem::path home = run.home;
  std::filesystem::path data = home / ".local/share/com.marrowfen.vestrel";
  std::filesystem::create_directories(data);
  nlohmann::json config = {
      {"configType", "full"},
      {"sources",
       {{SourceId, {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", SourceId}, {"x", 0}, {"y", 0}}}}}};
  std::ofstream(data / "config.json") << config.dump(2);
  std::filesystem::path program = home / "dialog";
  std::ofstream(program) << "#!/bin/sh\nsleep " << OpenSeconds << "\nprintf '%s\\n' '" << (home / "bench.json").string()
                         << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  setenv("VESTREL_DIALOG_PROGRAM", program.c_str(), 1);

  initializeDataFolders();
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  auto window = makeMainWindow();
  if (!window) return 1;
  auto bench = std::make_shared<DialogBenchApp>(std::make_shared<MainApp>(window));
  ofSetFrameRate(60);
  ofRunApp(window, bench);
  int status = ofRunMainLoop();
  if (status != 0 || !bench->done) return 1;
  run.figure("dialog open_s=%g frames_before=%d frames_main=%d frames_output=%d\n", OpenSeconds, bench->framesBefore,
             bench->framesMain, bench->framesOutput);
  return 0;
}

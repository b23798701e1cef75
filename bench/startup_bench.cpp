// Start-up time of the real application: each case starts this program again as a fresh
// process with a home folder of its own, which opens the 1440 x 900 window, builds the app with
// its fonts, services and catalogues, and runs it until every catalogue preview is drawn.
// Prints one line per case:
//   startup first_frame_ms=<ms> catalogue_ms=<ms> programs=<n> case=<mesa_cache_off|mesa_cache_warm>
// first_frame_ms: from the process start to the end of the first frame shown; catalogue_ms: to
// the frame in which the last effect and generator preview was drawn; programs: GLSL programs
// compiled by then. "mesa_cache_off" turns Mesa's own disk cache of compiled programs off (a
// machine that never ran the app); "mesa_cache_warm" runs once to fill that cache and measures
// a second run. The short mode runs the first case for a few frames. Run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/DataFolders.h"
#include "core/FontService.h"
#include "app/MainApp.h"
#include "core/PreviewQueue.h"
#include "audio/AudioSourceService.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofShader.h"

#include <chrono>
#include <cstdio>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the app and stops once every preview is drawn (or after two minutes, or the frames of the
// short mode).
class TimedApp : public ofBaseApp {
public:
  TimedApp(std::shared_ptr<MainApp> app, Clock::time_point start, int maxFrames)
      : app(std::move(app)), start(start), maxFrames(maxFrames) {}
  void setup() override { app->setup(); }
  void update() override {
    // The first update after the first frame was drawn and swapped.
    if (frames == 1) firstFrameMs = msSince(start);
    app->update();
    frames++;
    if (frames > 1 && PreviewQueue::getService()->pending() == 0) {
      catalogueMs = msSince(start);
      ofExit();
    } else if (msSince(start) > 120000 || frames >= maxFrames) {
      ofExit();
    }
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  Clock::time_point start;
  int maxFrames;
  int frames = 0;
  double firstFrameMs = -1, catalogueMs = -1;
};

int runChild(const char *label) {
  auto start = Clock::now();
  BenchRun run;
  // The same steps as main.
  initializeDataFolders();
  FontService::getService()->beginRasterising();
  AudioSourceService::beginListingDevices();
  auto window = makeMainWindow();
  if (!window) return 1;
  auto timed = std::make_shared<TimedApp>(std::make_shared<MainApp>(window), start, run.amount(INT_MAX, 10));
  ofSetFrameRate(60);
  ofSetEscapeQuitsApp(false);
  ofRunApp(window, timed);
  ofRunMainLoop();
  run.figure("startup first_frame_ms=%.0f catalogue_ms=%.0f programs=%d case=%s\n", timed->firstFrameMs,
             timed->catalogueMs, ofShader::programsCompiled(), label);
  return 0;
}

// Runs this program as a child with extra environment variables; true when it ran to its end.
// The child makes a home of its own; what it prints is passed through, or dropped.
bool runCase(const BenchRun &run, const char *label, std::vector<std::string> variables, bool print) {
  std::vector<char *> env;
  for (char **e = environ; *e; e++) env.push_back(*e);
  for (auto &variable : variables) env.push_back(variable.data());
  env.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string childFlag = "--child", name = label;
  char *argv[] = {self.data(), childFlag.data(), name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (print) {
    posix_spawn_file_actions_adddup2(&actions, run.figureDescriptor(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

int main(int argc, char **argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2]);
  BenchRun run;
  bool ran = runCase(run, "mesa_cache_off", {"MESA_SHADER_CACHE_DISABLE=true"}, true);
  if (!run.shortMode) {
    std::string cacheDir = "MESA_SHADER_CACHE_DIR=" + run.home + "/mesa";
    ran = runCase(run, "mesa_cache_warm", {cacheDir}, false) && ran;
    ran = runCase(run, "mesa_cache_warm", {cacheDir}, true) && ran;
  }
  return ran ? 0 : 1;
}

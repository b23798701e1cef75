// Start-up time of the real application: each case starts this program again as a fresh
// process with an empty home folder, which opens the 1440 x 900 window, builds the app with
// its fonts, services and catalogues, and runs it until every catalogue preview is drawn.
// Prints one line per case:
//   startup first_frame_ms=<ms> catalogue_ms=<ms> programs=<n> case=<mesa_cache_off|mesa_cache_warm>
// first_frame_ms: from the process start to the end of the first frame shown; catalogue_ms: to
// the frame in which the last effect and generator preview was drawn; programs: GLSL programs
// compiled by then. "mesa_cache_off" turns Mesa's own disk cache of compiled programs off (a
// machine that never ran the app); "mesa_cache_warm" runs once to fill that cache and measures
// a second run. Run under Xvfb.
#include "app/DataFolders.h"
#include "app/FontService.h"
#include "app/MainApp.h"
#include "app/PreviewQueue.h"
#include "audio/AudioSourceService.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofShader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Runs the app and stops once every preview is drawn (or after two minutes).
class TimedApp : public ofBaseApp {
public:
  TimedApp(std::shared_ptr<MainApp> app, Clock::time_point start) : app(std::move(app)), start(start) {}
  void setup() override { app->setup(); }
  void update() override {
    // The first update after the first frame was drawn and swapped.
    if (frames == 1) firstFrameMs = msSince(start);
    app->update();
    frames++;
    if (frames > 1 && PreviewQueue::getService()->pending() == 0) {
      catalogueMs = msSince(start);
      ofExit();
    } else if (msSince(start) > 120000) {
      ofExit();
    }
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  Clock::time_point start;
  int frames = 0;
  double firstFrameMs = -1, catalogueMs = -1;
};

int runChild(const char *label) {
  auto start = Clock::now();
  // The same steps as main.
  initializeDataFolders();
  FontService::getService()->beginRasterising();
  AudioSourceService::beginListingDevices();
  ofGLFWWindowSettings settings;
  settings.setSize(1440, 900);
  settings.glVersionMajor = 3;
  settings.glVersionMinor = 2;
  settings.numSamples = 4;
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    std::fprintf(stderr, "no OpenGL 3.2 context (run under Xvfb)\n");
    return 1;
  }
  auto timed = std::make_shared<TimedApp>(std::make_shared<MainApp>(window), start);
  ofSetFrameRate(60);
  ofSetEscapeQuitsApp(false);
  ofRunApp(window, timed);
  ofRunMainLoop();
  // The app's own log goes to standard output; the figures go to standard error, which the
  // parent passes through.
  std::fprintf(stderr, "startup first_frame_ms=%.0f catalogue_ms=%.0f programs=%d case=%s\n", timed->firstFrameMs,
               timed->catalogueMs, ofShader::programsCompiled(), label);
  return 0;
}

// Runs this program as a child on a fresh home folder with extra environment variables.
void runCase(const char *label, const std::vector<std::string> &extra, bool print) {
  auto home = std::filesystem::temp_directory_path() / ("vestrel-startup-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  std::vector<std::string> variables = {"HOME=" + home.string()};
  variables.insert(variables.end(), extra.begin(), extra.end());
  std::vector<char *> env;
  for (char **e = environ; *e; e++)
    if (std::strncmp(*e, "HOME=", 5) != 0) env.push_back(*e);
  for (auto &variable : variables) env.push_back(variable.data());
  env.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string childFlag = "--child", name = label;
  char *argv[] = {self.data(), childFlag.data(), name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!getenv("STARTUP_VERBOSE")) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!print) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(home);
}
} // namespace

int main(int argc, char **argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2]);
  auto mesaCache = std::filesystem::temp_directory_path() / ("vestrel-startup-mesa-" + std::to_string(getpid()));
  std::string cacheDir = "MESA_SHADER_CACHE_DIR=" + mesaCache.string();
  runCase("mesa_cache_off", {"MESA_SHADER_CACHE_DISABLE=true"}, true);
  runCase("mesa_cache_warm", {cacheDir}, false);
  runCase("mesa_cache_warm", {cacheDir}, true);
  std::filesystem::remove_all(mesaCache);
  return 0;
}

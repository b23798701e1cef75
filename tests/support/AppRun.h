#pragma once
#include "app/MainApp.h"
#include "ofAppRunner.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main window's size in the tests that run the app in-process.
inline constexpr int MainWindowWidth = 1440;
inline constexpr int MainWindowHeight = 900;

// Writes a config.json into home's data folder holding one movie source ("movie", muted) linked
// into one effect of the given type and id placed at effectX, and returns the data folder.
std::string writeMovieIntoEffectConfig(const std::string &home, const std::string &movie, int shaderType,
                                       const std::string &effectId, int effectX);

// Starts the app as a process of its own with HOME pointed at the given folder, waits until
// its set-up finished, then ends it the way a desktop session does (SIGTERM). Returns its exit status.
int runAppProcessOnce(const std::string &home);

struct AppProcessRun {
  int status = -1;
  // Everything the app wrote to standard output.
  std::string output;
  // From the start of the process to the end of its set-up.
  double setupSeconds = 0;
};
// The same with further environment variables ("NAME=value"), running on for a while after its
// set-up before it is ended.
AppProcessRun runAppProcess(const std::string &home, const std::vector<std::string> &environment,
                            double secondsAfterSetup);

// Drives the real application object and ends the run loop after a number of frames, or, given
// a condition, once it holds (checked after each update) or a minute has passed, so a loaded
// machine that decodes slowly still gets its chance.
class FrameLimitedApp : public ofBaseApp {
public:
  FrameLimitedApp(std::shared_ptr<MainApp> app, int frames, std::function<bool()> until = nullptr)
      : app(std::move(app)), frames(frames), until(std::move(until)) {}
  void setup() override {
    app->setup();
    started = std::chrono::steady_clock::now();
  }
  void update() override {
    app->update();
    ++updates;
    if (until) {
      if (until() || std::chrono::steady_clock::now() - started > std::chrono::minutes(1)) ofExit();
    } else if (updates >= frames) {
      ofExit();
    }
  }
  void draw() override {
    app->draw();
    if (drawn) drawn();
  }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  int frames;
  std::function<bool()> until;
  // Called after each frame is drawn (the last one too), e.g. to keep a picture of it.
  std::function<void()> drawn;
  int updates = 0;
  std::chrono::steady_clock::time_point started;
};

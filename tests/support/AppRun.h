#pragma once
#include "app/MainApp.h"
#include "ofAppRunner.h"

#include <memory>
#include <string>

// Starts the app as a process of its own with HOME pointed at the given folder, waits until
// its set-up finished, then ends it the way a desktop session does (SIGTERM). Returns its exit status.
int runAppProcessOnce(const std::string &home);

// Drives the real application object and ends the run loop after a number of frames.
class FrameLimitedApp : public ofBaseApp {
public:
  FrameLimitedApp(std::shared_ptr<MainApp> app, int frames) : app(std::move(app)), frames(frames) {}
  void setup() override { app->setup(); }
  void update() override {
    app->update();
    if (++updates >= frames) ofExit();
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  int frames;
  int updates = 0;
};

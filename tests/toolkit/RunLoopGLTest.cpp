/*
 * Runs the real main loop on the shared test window with an app that records its callbacks and
 * ends the loop itself. The app injects key events from its first update, so they pass through the
 * window's own key handling before coming back as key callbacks. The tests then compare the
 * recorded order, keys and frame count with what is expected.
 */
#include "ofAppRunner.h"
#include "ofUtils.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

namespace {
class RecordingApp : public ofBaseApp {
public:
  explicit RecordingApp(std::shared_ptr<ofAppGLFWWindow> window, int exitAtUpdate) : window(std::move(window)), exitAtUpdate(exitAtUpdate) {}
  void setup() override { calls.push_back("setup"); }
  void update() override {
    calls.push_back("update");
    ++updates;
    // Sent once per app, so each key is recorded once however many frames run. Only S is released,
    // which leaves a single entry in `released`.
    if (updates == 1) {
      window->handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
      window->handleKey(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
      window->handleKey(GLFW_KEY_S, GLFW_PRESS);
      window->handleKey(GLFW_KEY_S, GLFW_RELEASE);
    }
    // The frame that asks to exit is still drawn: the tests expect a draw after the last update.
    if (updates >= exitAtUpdate) ofExit();
  }
  void draw() override {
    calls.push_back("draw");
    // Overwritten by each draw, so the tests see the result of the last one.
    drawnInOwnWindow = ofGetCurrentWindow() == window && ofGetWidth() == window->getFramebufferWidth();
  }
  void keyPressed(int key) override { pressed.push_back(key); }
  void keyReleased(int key) override { released.push_back(key); }

  std::shared_ptr<ofAppGLFWWindow> window;
  int exitAtUpdate;
  int updates = 0;
  bool drawnInOwnWindow = false;
  std::vector<std::string> calls;
  std::vector<int> pressed, released;
};
} // namespace

class RunLoop : public GLTest {};

TEST_F(RunLoop, SetsUpOnceThenUpdatesAndDrawsEachFrame) {
  auto window = GLTestContext::window();
  auto app = std::make_shared<RecordingApp>(window, 3);
  // The app sends Escape in its first update, which would otherwise end the loop after one frame
  // instead of three.
  ofSetEscapeQuitsApp(false);
  ofSetFrameRate(60);
  // The frame count may already have advanced in an earlier test, so only the difference is
  // compared.
  uint64_t frameBefore = ofGetFrameNum();
  ofRunApp(window, app);
  EXPECT_EQ(ofRunMainLoop(), 0);

  EXPECT_EQ(app->calls, (std::vector<std::string>{"setup", "update", "draw", "update", "draw", "update", "draw"}));
  EXPECT_EQ(ofGetFrameNum(), frameBefore + 3);
  EXPECT_TRUE(app->drawnInOwnWindow);
  // Escape reaches the app without quitting; Ctrl is the command key; letters arrive lower-case.
  EXPECT_EQ(app->pressed, (std::vector<int>{OF_KEY_ESC, OF_KEY_COMMAND, 's'}));
  EXPECT_EQ(app->released, (std::vector<int>{'s'}));
}

// A window handed a new app runs that app's setup before its first update, as the first one's.
TEST_F(RunLoop, ANewAppOnTheSameWindowIsSetUpFirst) {
  auto window = GLTestContext::window();
  ofSetEscapeQuitsApp(false);
  for (int run = 0; run < 2; ++run) {
    auto app = std::make_shared<RecordingApp>(window, 1);
    ofRunApp(window, app);
    EXPECT_EQ(ofRunMainLoop(), 0);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"setup", "update", "draw"})) << "run " << run;
  }
}

TEST_F(RunLoop, EscapeQuitsWhenAllowed) {
  auto window = GLTestContext::window();
  // The limit of 100 is a backstop: if Escape did not quit, the loop would still end and the count
  // of 1 would fail, rather than the test hanging.
  auto app = std::make_shared<RecordingApp>(window, 100);
  ofSetEscapeQuitsApp(true);
  ofRunApp(window, app);
  ofRunMainLoop();
  EXPECT_EQ(app->updates, 1);
}

TEST_F(RunLoop, WindowTitleAndPixelScale) {
  auto window = GLTestContext::window();
  ofSetWindowTitle("Vestrel");
  EXPECT_EQ(window->getWindowTitle(), "Vestrel");
  EXPECT_EQ(window->getPixelScreenCoordScale(), 1);
  EXPECT_EQ(ofGetWidth(), window->getFramebufferWidth());
}

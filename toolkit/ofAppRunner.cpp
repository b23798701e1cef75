/*
 * Keeps the process-wide state of the toolkit's windows and runs the main loop over them. Windows
 * made by ofCreateWindow are registered in a list whose first entry is the main one; the loop
 * polls events, runs a frame of each window, sleeps to hold the target rate and advances the frame
 * clock. The global size, mouse and title functions work on the current window, which the windows
 * set around their app calls, and fall back to the main one.
 */
#include "ofAppRunner.h"

#include "ofLog.h"
#include "ofUtils.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct RunnerState {
  // Shared ownership keeps a window alive until ofDestroyWindow removes it, even if its creator
  // drops the pointer.
  std::vector<std::shared_ptr<ofAppGLFWWindow>> windows;
  ofAppGLFWWindow *current = nullptr;
  bool glfwReady = false;
  bool exitRequested = false;
  bool escapeQuits = true;
  // 0 turns frame pacing off.
  float targetFps = 60.0f;
  float measuredFps = 0.0f;
  std::set<int> heldKeys;
};

// Kept for the whole process: windows may still be referenced during static destruction.
RunnerState &runner() {
  static auto *state = new RunnerState;
  return *state;
}

// The cursor over the current window, in framebuffer pixels.
glm::dvec2 mousePosition() {
  auto window = ofGetCurrentWindow();
  if (!window || !window->isValid()) return {0, 0};
  double x = 0, y = 0;
  glfwGetCursorPos(window->getGLFWWindow(), &x, &y);
  // GLFW reports the cursor in screen coordinates: (100, 50) at scale 2 becomes (200, 100).
  return glm::dvec2(x, y) * double(window->getPixelScreenCoordScale());
}

void logGLFWError(int code, const char *description) {
  ofLogError("GLFW") << description << " (0x" << std::hex << code << ")";
}
} // namespace

namespace ofRunnerInternal {
bool initGLFW() {
  RunnerState &r = runner();
  if (r.glfwReady) return true;
  // Installed before glfwInit so that errors during initialisation are logged too.
  glfwSetErrorCallback(logGLFWError);
  // A failure leaves the flag false, so the next call tries again.
  r.glfwReady = glfwInit() == GLFW_TRUE;
  if (!r.glfwReady) ofLogError("ofAppRunner") << "couldn't initialise GLFW (no display?)";
  return r.glfwReady;
}

void setCurrentWindow(ofAppGLFWWindow *window) { runner().current = window; }
ofAppGLFWWindow *getCurrentWindow() { return runner().current; }
bool escapeQuitsApp() { return runner().escapeQuits; }

void setKeyHeld(int key, bool held) {
  if (held)
    runner().heldKeys.insert(key);
  else
    runner().heldKeys.erase(key);
}
} // namespace ofRunnerInternal

std::shared_ptr<ofAppGLFWWindow> ofCreateWindow(const ofGLFWWindowSettings &settings) {
  auto window = std::make_shared<ofAppGLFWWindow>(settings);
  // An invalid window is returned but not registered, so it never becomes the main window or gets
  // frames from the loop.
  if (window->isValid()) runner().windows.push_back(window);
  return window;
}

void ofRunApp(std::shared_ptr<ofAppGLFWWindow> window, std::shared_ptr<ofBaseApp> app) {
  // Only attaches the app; its setup waits for the window's first frame.
  if (window) window->setApp(std::move(app));
}

int ofRunMainLoop() {
  RunnerState &r = runner();
  if (r.windows.empty()) {
    ofLogError("ofAppRunner") << "no window to run";
    return 0;
  }
  // This reference keeps the object alive if a frame destroys the main window; isValid then turns
  // false and ends the loop.
  std::shared_ptr<ofAppGLFWWindow> mainWindow = r.windows.front();
  // Clears a request left from an earlier run, which also means that ofExit called before the loop
  // has no effect.
  r.exitRequested = false;
  auto frameStart = Clock::now();
  while (!r.exitRequested && mainWindow->isValid() && !mainWindow->shouldClose()) {
    glfwPollEvents();
    auto windows = r.windows;  // frames may create or destroy windows
    for (auto &window : windows) {
      if (r.exitRequested) break;
      // A secondary window is removed on its own, after its app's exit; a close of the main window
      // is left to the loop condition.
      if (window != mainWindow && window->shouldClose()) {
        if (auto app = window->getApp()) app->exit();
        ofDestroyWindow(window);
        continue;
      }
      window->runFrame();
    }
    // At 60 fps the wake-up is about 16.7 ms after the frame began; a frame that ran longer
    // doesn't sleep.
    if (r.targetFps > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / r.targetFps));
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - frameStart).count();
    frameStart = now;
    // The first frame sets the value and later ones are blended in at a tenth: after 60, a single
    // frame at 30 fps gives 57.
    if (seconds > 0) r.measuredFps = r.measuredFps == 0 ? float(1.0 / seconds) : 0.9f * r.measuredFps + 0.1f * float(1.0 / seconds);
    ofAdvanceFrame(seconds);
  }
  // Iterates over a copy, since an app's exit may destroy windows and change the list.
  for (auto &window : std::vector(r.windows))
    if (auto app = window->getApp()) app->exit();
  return 0;
}

// The frame under way finishes; the loop then skips the remaining windows and still paces and
// counts that pass before it ends.
void ofExit(int /*status*/) { runner().exitRequested = true; }

void ofDestroyWindow(const std::shared_ptr<ofAppGLFWWindow> &window) {
  if (!window) return;
  auto &windows = runner().windows;
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  // Cleared before closing so that no pointer to a destroyed window stays behind.
  if (runner().current == window.get()) runner().current = nullptr;
  window->close();
}

// Negative rates become 0, which means unpaced.
void ofSetFrameRate(int fps) { runner().targetFps = float(std::max(0, fps)); }
float ofGetTargetFrameRate() { return runner().targetFps; }
float ofGetFrameRate() { return runner().measuredFps; }

void ofSetWindowTitle(const std::string &title) {
  if (auto window = ofGetCurrentWindow()) window->setWindowTitle(title);
}

std::string ofGetWindowTitle() {
  auto window = ofGetCurrentWindow();
  return window ? window->getWindowTitle() : std::string();
}

void ofSetWindowShape(int w, int h) {
  if (auto window = ofGetCurrentWindow()) window->setWindowShape(w, h);
}

void ofSetEscapeQuitsApp(bool quits) { runner().escapeQuits = quits; }

int ofGetWidth() {
  auto window = ofGetCurrentWindow();
  return window ? window->getFramebufferWidth() : 0;
}

int ofGetHeight() {
  auto window = ofGetCurrentWindow();
  return window ? window->getFramebufferHeight() : 0;
}

int ofGetMouseX() { return int(mousePosition().x); }
int ofGetMouseY() { return int(mousePosition().y); }

std::shared_ptr<ofAppGLFWWindow> ofGetCurrentWindow() {
  RunnerState &r = runner();
  // The raw pointer is only compared with the registered windows, never dereferenced, so an
  // unregistered one simply yields the main window.
  if (r.current)
    for (auto &window : r.windows)
      if (window.get() == r.current) return window;
  return ofGetMainWindow();
}

std::shared_ptr<ofAppGLFWWindow> ofGetMainWindow() {
  auto &windows = runner().windows;
  return windows.empty() ? nullptr : windows.front();
}

bool ofGetKeyPressed(int key) { return runner().heldKeys.count(key) > 0; }

std::vector<std::string> ofGetMonitorNames() {
  std::vector<std::string> names;
  if (!ofRunnerInternal::initGLFW()) return names;
  int count = 0;
  GLFWmonitor **monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    const char *name = glfwGetMonitorName(monitors[i]);
    // A monitor without a name is numbered from 1, so index 1 becomes "Monitor 2" and positions
    // still match the monitor indices.
    names.emplace_back(name ? name : "Monitor " + std::to_string(i + 1));
  }
  return names;
}

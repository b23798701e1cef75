/*
 * Wraps one GLFW window and its OpenGL context, runs an app's frames in it and passes keys, file
 * drops and resizes on to that app. The constructor stores the object in GLFW's user pointer, and
 * the static callbacks read it back to find the window they belong to. Around each app call the
 * window becomes the runner's current one and the previous one is put back afterwards, so the
 * toolkit's global functions answer for the right window. A failed creation or a close leaves the
 * handle null, which the methods check before they touch GLFW.
 */
#include "ofAppGLFWWindow.h"

#include "ofAppRunner.h"
#include "ofEvents.h"
#include "ofGraphics.h"
#include "ofLog.h"

#include <algorithm>
#include <utility>

namespace {
// Printable keys arrive as lower-case ASCII; the rest map to the toolkit's codes, or -1.
int toKeyCode(int key) {
  // Letters go first because the printable range below contains them too and would return them in
  // upper case: GLFW_KEY_C gives 'a' + 2, which is 'c'.
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return 'a' + (key - GLFW_KEY_A);
  if (key >= GLFW_KEY_SPACE && key <= GLFW_KEY_GRAVE_ACCENT) return key;
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return '0' + (key - GLFW_KEY_KP_0);
  // Relies on the function keys being consecutive in both sets: F5 becomes 0x200 + 4, and F25 ends
  // at 0x218, below OF_KEY_LEFT at 0x300.
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return OF_KEY_F1 + (key - GLFW_KEY_F1);
  switch (key) {
  case GLFW_KEY_LEFT_CONTROL:
  case GLFW_KEY_RIGHT_CONTROL: return OF_KEY_COMMAND;
  case GLFW_KEY_LEFT_SHIFT:
  case GLFW_KEY_RIGHT_SHIFT: return OF_KEY_SHIFT;
  case GLFW_KEY_LEFT_ALT:
  case GLFW_KEY_RIGHT_ALT: return OF_KEY_ALT;
  case GLFW_KEY_ESCAPE: return OF_KEY_ESC;
  case GLFW_KEY_ENTER:
  case GLFW_KEY_KP_ENTER: return OF_KEY_RETURN;
  case GLFW_KEY_TAB: return OF_KEY_TAB;
  case GLFW_KEY_BACKSPACE: return OF_KEY_BACKSPACE;
  case GLFW_KEY_DELETE: return OF_KEY_DEL;
  case GLFW_KEY_LEFT: return OF_KEY_LEFT;
  case GLFW_KEY_RIGHT: return OF_KEY_RIGHT;
  case GLFW_KEY_UP: return OF_KEY_UP;
  case GLFW_KEY_DOWN: return OF_KEY_DOWN;
  case GLFW_KEY_PAGE_UP: return OF_KEY_PAGE_UP;
  case GLFW_KEY_PAGE_DOWN: return OF_KEY_PAGE_DOWN;
  case GLFW_KEY_HOME: return OF_KEY_HOME;
  case GLFW_KEY_END: return OF_KEY_END;
  case GLFW_KEY_INSERT: return OF_KEY_INSERT;
  case GLFW_KEY_KP_DECIMAL: return '.';
  case GLFW_KEY_KP_DIVIDE: return '/';
  case GLFW_KEY_KP_MULTIPLY: return '*';
  case GLFW_KEY_KP_SUBTRACT: return '-';
  case GLFW_KEY_KP_ADD: return '+';
  case GLFW_KEY_KP_EQUAL: return '=';
  default: return -1;
  }
}

// The zeros stay when there is no window, so the size getters report 0 after a failed creation or
// a close.
std::pair<int, int> windowSize(GLFWwindow *window, void (*query)(GLFWwindow *, int *, int *)) {
  int w = 0, h = 0;
  if (window) query(window, &w, &h);
  return {w, h};
}

ofAppGLFWWindow *windowOf(GLFWwindow *w) { return static_cast<ofAppGLFWWindow *>(glfwGetWindowUserPointer(w)); }

// An index out of range is clamped: with two monitors, 5 gives the second and -1 the first. Null
// means that GLFW reports no monitor.
GLFWmonitor *monitorAt(int index) {
  int count = 0;
  GLFWmonitor **monitors = glfwGetMonitors(&count);
  if (!monitors || count == 0) return nullptr;
  return monitors[std::clamp(index, 0, count - 1)];
}

void setHints(const ofGLFWWindowSettings &s, int samples) {
  // GLFW keeps hints from one window creation to the next, so they are reset before this window's
  // own are set.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, s.glVersionMajor);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, s.glVersionMinor);
  // GLFW refuses a profile request below OpenGL 3.2, so 3.1 skips this block while 3.2 and 4.1
  // take it.
  if (s.glVersionMajor > 3 || (s.glVersionMajor == 3 && s.glVersionMinor >= 2)) {
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  }
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_RED_BITS, s.redBits);
  glfwWindowHint(GLFW_GREEN_BITS, s.greenBits);
  glfwWindowHint(GLFW_BLUE_BITS, s.blueBits);
  glfwWindowHint(GLFW_ALPHA_BITS, s.alphaBits);
  glfwWindowHint(GLFW_DEPTH_BITS, s.depthBits);
  glfwWindowHint(GLFW_STENCIL_BITS, s.stencilBits);
  glfwWindowHint(GLFW_DOUBLEBUFFER, s.doubleBuffering ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, s.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DECORATED, s.decorated ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_RESIZABLE, s.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_FLOATING, s.floating ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_TRANSPARENT_FRAMEBUFFER, s.transparent ? GLFW_TRUE : GLFW_FALSE);
}
} // namespace

ofAppGLFWWindow::ofAppGLFWWindow(const ofGLFWWindowSettings &settings) : title(settings.title) {
  if (!ofRunnerInternal::initGLFW()) return;
  GLFWwindow *previous = glfwGetCurrentContext();
  GLFWwindow *share = settings.shareContextWith ? settings.shareContextWith->getGLFWWindow() : nullptr;
  GLFWmonitor *monitor = nullptr;
  int width = settings.width, height = settings.height;
  // When no monitor is found the condition fails, and the window is created windowed at the size
  // in the settings.
  if (settings.windowMode == OF_FULLSCREEN && (monitor = monitorAt(settings.monitor))) {
    const GLFWvidmode *mode = glfwGetVideoMode(monitor);
    width = mode->width;
    height = mode->height;
    fullscreen = true;
  }

  setHints(settings, settings.numSamples);
  window = glfwCreateWindow(width, height, title.c_str(), monitor, share);
  if (!window && settings.numSamples > 0) {
    // Software and virtual displays often offer no multisampled visual.
    ofLogNotice("ofAppGLFWWindow") << settings.numSamples << "-sample window refused, trying without multisampling";
    // Everything but the sample count is asked for again unchanged, including the monitor and the
    // shared context.
    setHints(settings, 0);
    window = glfwCreateWindow(width, height, title.c_str(), monitor, share);
  }
  if (!window) {
    ofLogError("ofAppGLFWWindow") << "couldn't create a " << width << "x" << height << " window with OpenGL "
                                  << settings.glVersionMajor << "." << settings.glVersionMinor;
    return;
  }
  if (settings.iconified) glfwIconifyWindow(window);
  // Set before the callbacks are registered, since they find this object through it. The pointer
  // stays valid because the class can't be copied and its destructor destroys the window.
  glfwSetWindowUserPointer(window, this);
  glfwSetKeyCallback(window, keyCallback);
  glfwSetDropCallback(window, dropCallback);
  glfwSetWindowSizeCallback(window, resizeCallback);

  // The swap interval applies to the current context, so the new one has to be made current first.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(0);  // the run loop paces frames itself, for all windows at once
  ofGraphicsInternal::contextCreated(window);
  if (previous) glfwMakeContextCurrent(previous);
}

ofAppGLFWWindow::~ofAppGLFWWindow() { close(); }

// Can be called repeatedly: the second call, often the destructor's, finds the handle null and
// returns.
void ofAppGLFWWindow::close() {
  if (!window) return;
  GLFWwindow *previous = glfwGetCurrentContext();
  // The graphics layer is told while the dying context is current and still exists; destroying the
  // window first would take the context away from it.
  glfwMakeContextCurrent(window);
  ofGraphicsInternal::contextDestroyed(window);
  // A context about to be destroyed must not be restored, so closing the current window leaves no
  // context current.
  glfwMakeContextCurrent(previous == window ? nullptr : previous);
  glfwDestroyWindow(window);
  window = nullptr;
}

void ofAppGLFWWindow::makeCurrent() {
  if (window) glfwMakeContextCurrent(window);
}

void ofAppGLFWWindow::focus() {
  if (window) glfwFocusWindow(window);
}

void ofAppGLFWWindow::setWindowTitle(const std::string &newTitle) {
  title = newTitle;
  if (window) glfwSetWindowTitle(window, title.c_str());
}

void ofAppGLFWWindow::setWindowShape(int w, int h) {
  if (!window || w <= 0 || h <= 0) return;
  // Converts pixels to screen coordinates: at scale 2, 1600x900 becomes 800x450. The lower bound
  // keeps a 1-pixel request from being divided down to 0.
  int scale = std::max(1, getPixelScreenCoordScale());
  glfwSetWindowSize(window, std::max(1, w / scale), std::max(1, h / scale));
}

void ofAppGLFWWindow::setWindowPosition(int x, int y) {
  if (window) glfwSetWindowPos(window, x, y);
}

void ofAppGLFWWindow::setFullscreen(bool on, int monitor) {
  // Nothing to do when the state already matches, except that a full screen window given an
  // explicit monitor may still move to it.
  if (!window || (on == fullscreen && (!on || monitor < 0))) return;
  if (on) {
    // The windowed rectangle is saved only when leaving windowed mode; saving it on a move between
    // monitors would replace it with the full screen one.
    if (!fullscreen) {
      glfwGetWindowPos(window, &windowedX, &windowedY);
      glfwGetWindowSize(window, &windowedW, &windowedH);
    }
    GLFWmonitor *target = monitor >= 0 ? monitorAt(monitor) : monitorAt(0);
    // Else the monitor under the window's centre, so the output goes full screen where it was moved.
    int count = 0;
    // With an explicit monitor the count stays 0 and the search loop is skipped.
    GLFWmonitor **monitors = monitor >= 0 ? nullptr : glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
      int mx, my;
      glfwGetMonitorPos(monitors[i], &mx, &my);
      const GLFWvidmode *mode = glfwGetVideoMode(monitors[i]);
      int cx = windowedX + windowedW / 2, cy = windowedY + windowedH / 2;
      // The far edges are exclusive, so adjoining monitors never both match. With two 1920-wide
      // monitors side by side, a 400-wide window at x 1800 has its centre at 2000 and goes to the
      // second.
      if (cx >= mx && cx < mx + mode->width && cy >= my && cy < my + mode->height) target = monitors[i];
    }
    if (!target) return;
    const GLFWvidmode *mode = glfwGetVideoMode(target);
    glfwSetWindowMonitor(window, target, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window, nullptr, windowedX, windowedY, std::max(1, windowedW), std::max(1, windowedH), 0);
  }
  fullscreen = on;
}

int ofAppGLFWWindow::getWidth() const { return windowSize(window, glfwGetWindowSize).first; }
int ofAppGLFWWindow::getHeight() const { return windowSize(window, glfwGetWindowSize).second; }
int ofAppGLFWWindow::getFramebufferWidth() const { return windowSize(window, glfwGetFramebufferSize).first; }
int ofAppGLFWWindow::getFramebufferHeight() const { return windowSize(window, glfwGetFramebufferSize).second; }

int ofAppGLFWWindow::getPixelScreenCoordScale() const {
  int w = getWidth();
  // Integer division drops fractions: 2880 pixels over 1440 gives 2, but 1500 over 1000 gives 1. A
  // zero width, as without a window, also gives 1 instead of dividing by zero.
  return w > 0 ? std::max(1, getFramebufferWidth() / w) : 1;
}

// A window that is gone counts as wanting to close, so loops that test this stop using it.
bool ofAppGLFWWindow::shouldClose() const { return !window || glfwWindowShouldClose(window); }

void ofAppGLFWWindow::setShouldClose(bool close) {
  if (window) glfwSetWindowShouldClose(window, close ? GLFW_TRUE : GLFW_FALSE);
}

void ofAppGLFWWindow::runFrame() {
  if (!window || !app) return;
  makeCurrent();
  ofAppGLFWWindow *previous = ofRunnerInternal::getCurrentWindow();
  ofRunnerInternal::setCurrentWindow(this);
  ofGraphicsInternal::beginWindowFrame();
  if (!setUpDone) {
    // Raised before the call, so isSetUp is already true inside setup and a nested runFrame
    // doesn't start setup again.
    setUpDone = true;
    app->setup();
  }
  app->update();
  // Only the main window sends the event; otherwise listeners would be notified once per window in
  // each pass of the loop.
  if (ofGetMainWindow().get() == this) {
    ofEventArgs args;
    ofEvents().update.notify(args);
  }
  ofGraphicsInternal::beginWindowFrame();
  ofClear(0, 0, 0, 255);
  app->draw();
  // Checked again because the app may have closed the window during its own frame.
  if (window) glfwSwapBuffers(window);
  ofRunnerInternal::setCurrentWindow(previous);
}

void ofAppGLFWWindow::keyCallback(GLFWwindow *w, int key, int /*scancode*/, int action, int /*mods*/) {
  if (ofAppGLFWWindow *self = windowOf(w)) self->handleKey(key, action);
}

void ofAppGLFWWindow::handleKey(int glfwKey, int action) {
  int code = toKeyCode(glfwKey);
  if (code < 0) return;
  // Repeats leave the held state alone. It is recorded before the app check, so keys are tracked
  // even for a window without an app.
  if (action != GLFW_REPEAT) ofRunnerInternal::setKeyHeld(code, action == GLFW_PRESS);
  // ofExit only raises a flag, so the app still receives this key press below.
  if (action == GLFW_PRESS && code == OF_KEY_ESC && ofRunnerInternal::escapeQuitsApp()) ofExit();
  if (!app) return;
  // Key events arrive outside runFrame, so the current window has to be set here as well.
  ofAppGLFWWindow *previous = ofRunnerInternal::getCurrentWindow();
  ofRunnerInternal::setCurrentWindow(this);
  if (action == GLFW_PRESS || action == GLFW_REPEAT)
    app->keyPressed(code);
  else if (action == GLFW_RELEASE)
    app->keyReleased(code);
  ofRunnerInternal::setCurrentWindow(previous);
}

void ofAppGLFWWindow::dropCallback(GLFWwindow *w, int count, const char **paths) {
  ofAppGLFWWindow *self = windowOf(w);
  if (!self || !self->app || count <= 0) return;
  ofDragInfo info;
  // GLFW owns the path strings only for the length of the callback, so they are copied into the
  // info.
  for (int i = 0; i < count; ++i) info.files.emplace_back(paths[i]);
  double x = 0, y = 0;
  // The drop event carries no position, so the cursor is asked for it.
  glfwGetCursorPos(w, &x, &y);
  info.position = {float(x), float(y)};
  ofAppGLFWWindow *previous = ofRunnerInternal::getCurrentWindow();
  ofRunnerInternal::setCurrentWindow(self);
  self->app->dragEvent(info);
  ofRunnerInternal::setCurrentWindow(previous);
}

void ofAppGLFWWindow::resizeCallback(GLFWwindow *w, int width, int height) {
  ofAppGLFWWindow *self = windowOf(w);
  if (!self || !self->app) return;
  ofAppGLFWWindow *previous = ofRunnerInternal::getCurrentWindow();
  ofRunnerInternal::setCurrentWindow(self);
  // These are the screen coordinates GLFW reports, not framebuffer pixels: at scale 2 the app gets
  // 800 where ofGetWidth returns 1600.
  self->app->windowResized(width, height);
  ofRunnerInternal::setCurrentWindow(previous);
}

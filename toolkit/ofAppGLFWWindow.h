#pragma once
#include "ofBaseApp.h"
#include "ofGLHeaders.h"
#include <functional>
#include <memory>
#include <string>

enum ofWindowMode { OF_WINDOW, OF_FULLSCREEN };

class ofAppGLFWWindow;

struct ofGLFWWindowSettings {
  int width = 1024, height = 768;
  ofWindowMode windowMode = OF_WINDOW;
  int glVersionMajor = 3, glVersionMinor = 2;
  int numSamples = 4;
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 0;
  bool doubleBuffering = true;
  bool visible = true, decorated = true, resizable = true, iconified = false, floating = false, transparent = false;
  int monitor = 0;
  std::string title;
  // Textures and programs are shared with this window's context (VAOs and FBOs are not).
  std::shared_ptr<ofAppGLFWWindow> shareContextWith;
  void setSize(int w, int h) { width = w; height = h; }
};

// A GLFW window with its own OpenGL 3.2+ core context. Creating one leaves the context that
// was current before it current (the new window's context only when none was): call
// makeCurrent to allocate frame buffers for it.
class ofAppGLFWWindow {
public:
  explicit ofAppGLFWWindow(const ofGLFWWindowSettings &settings);
  ~ofAppGLFWWindow();
  ofAppGLFWWindow(const ofAppGLFWWindow &) = delete;
  ofAppGLFWWindow &operator=(const ofAppGLFWWindow &) = delete;

  bool isValid() const { return window != nullptr; }
  GLFWwindow *getGLFWWindow() const { return window; }
  void makeCurrent();
  // Brings the window to the front with the input focus.
  void focus();
  void setWindowTitle(const std::string &title);
  std::string getWindowTitle() const { return title; }
  // In framebuffer pixels, like ofGetWidth (divided by the pixel scale for the window system).
  void setWindowShape(int w, int h);
  void setWindowPosition(int x, int y);
  // Full screen on the given monitor (an index of ofGetMonitorNames), or on the one under the
  // window's centre when monitor is negative.
  void setFullscreen(bool fullscreen, int monitor = -1);
  bool isFullscreen() const { return fullscreen; }
  // Size in screen coordinates; getFramebuffer* in pixels.
  int getWidth() const;
  int getHeight() const;
  int getFramebufferWidth() const;
  int getFramebufferHeight() const;
  // Framebuffer width over window width, as an integer of at least 1.
  int getPixelScreenCoordScale() const;
  bool shouldClose() const;
  void setShouldClose(bool close);
  void close();

  // A new app gets its own setup on the next frame.
  void setApp(std::shared_ptr<ofBaseApp> app) {
    this->app = std::move(app);
    setUpDone = false;
  }
  std::shared_ptr<ofBaseApp> getApp() const { return app; }
  bool isSetUp() const { return setUpDone; }
  // One frame of this window: setup on the first call, then update and draw, then swap.
  void runFrame();
  // Delivers a GLFW key event (GLFW_PRESS, GLFW_REPEAT or GLFW_RELEASE) as the window's callback does.
  void handleKey(int glfwKey, int action);

private:
  static void keyCallback(GLFWwindow *w, int key, int scancode, int action, int mods);
  static void dropCallback(GLFWwindow *w, int count, const char **paths);
  static void resizeCallback(GLFWwindow *w, int width, int height);

  GLFWwindow *window = nullptr;
  std::shared_ptr<ofBaseApp> app;
  std::string title;
  bool setUpDone = false;
  bool fullscreen = false;
  int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
};

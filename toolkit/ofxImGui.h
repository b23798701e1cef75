#pragma once
#include "ImGuiCompat.h"
#include <imgui.h>

class ofAppGLFWWindow;
struct GLFWwindow;

namespace ofxImGui {

class BaseTheme {
public:
  virtual ~BaseTheme() = default;
  virtual void setup() = 0;
};

// The GUI context of one window, with the GLFW and OpenGL 3 backends. The window's
// event callbacks must be installed before setup, which chains the GUI's onto them.
class Gui {
public:
  Gui() = default;
  ~Gui();
  Gui(const Gui &) = delete;
  Gui &operator=(const Gui &) = delete;
  // Makes the context for the current window (or the one given).
  void setup(BaseTheme *theme = nullptr, bool autoDraw = true, ImGuiConfigFlags customFlags = 0,
             bool restoreGuiState = false, bool showImGuiMouseCursor = false, ofAppGLFWWindow *window = nullptr);
  void begin();
  void end();
  // Renders the frame ended by end(); called by end() when autoDraw is on.
  void draw();
  ImGuiContext *getContext() const { return context; }
  bool isSetUp() const { return context != nullptr; }

private:
  ImGuiContext *context = nullptr;
  GLFWwindow *glfwWindow = nullptr;
  bool autoDraw = true;
  bool inFrame = false;
};

} // namespace ofxImGui

#include "ofxImGui.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

namespace ofxImGui {

Gui::~Gui() {
  if (!context) return;
  ImGuiContext *previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context);
  if (ofGraphicsInternal::isContextAlive(glfwWindow)) {
    GLFWwindow *previousGL = glfwGetCurrentContext();
    glfwMakeContextCurrent(glfwWindow);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    glfwMakeContextCurrent(previousGL);
  } else {
    // The window and its GL objects are gone already; only the GUI state is left to free.
    ImGui::GetIO().BackendPlatformUserData = nullptr;
    ImGui::GetIO().BackendRendererUserData = nullptr;
  }
  ImGui::DestroyContext(context);
  ImGui::SetCurrentContext(previous == context ? nullptr : previous);
}

void Gui::setup(BaseTheme *theme, bool autoDrawFrames, ImGuiConfigFlags customFlags, bool restoreGuiState,
                bool showImGuiMouseCursor, ofAppGLFWWindow *window) {
  if (context) return;
  std::shared_ptr<ofAppGLFWWindow> current = ofGetCurrentWindow();
  if (!window) window = current.get();
  if (!window || !window->isValid()) {
    ofLogError("ofxImGui") << "setup(): no window for the GUI";
    return;
  }
  glfwWindow = window->getGLFWWindow();
  autoDraw = autoDrawFrames;
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO &io = ImGui::GetIO();
  io.ConfigFlags |= customFlags;
  io.MouseDrawCursor = showImGuiMouseCursor;
  if (!restoreGuiState) io.IniFilename = nullptr;
  if (theme)
    theme->setup();
  else
    ImGui::StyleColorsDark();

  GLFWwindow *previousGL = glfwGetCurrentContext();
  glfwMakeContextCurrent(glfwWindow);
  ImGui_ImplGlfw_InitForOpenGL(glfwWindow, true);
  ImGui_ImplOpenGL3_Init("#version 150");
  // Upload the context's own font atlas now: an atlas the application swaps in later keeps its own texture.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  if (previousGL) glfwMakeContextCurrent(previousGL);
}

void Gui::begin() {
  if (!context) return;
  ImGui::SetCurrentContext(context);
  if (inFrame) ImGui::EndFrame();  // an unfinished frame would trip the GUI's own checks
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  inFrame = true;
}

void Gui::end() {
  if (!context || !inFrame) return;
  ImGui::SetCurrentContext(context);
  ImGui::Render();
  inFrame = false;
  if (autoDraw) draw();
}

void Gui::draw() {
  if (!context) return;
  ImGui::SetCurrentContext(context);
  ImDrawData *data = ImGui::GetDrawData();
  if (!data) return;
  // Dear ImGui feathers its own edges; rasterising its lists once per sample of a multisampled
  // window only multiplies the fill, which a software renderer pays in full.
  const bool multisample = glIsEnabled(GL_MULTISAMPLE);
  if (multisample) glDisable(GL_MULTISAMPLE);
  ImGui_ImplOpenGL3_RenderDrawData(data);
  if (multisample) glEnable(GL_MULTISAMPLE);
}

} // namespace ofxImGui

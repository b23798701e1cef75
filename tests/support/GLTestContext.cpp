/*
 * Creates the shared window in a static initialiser, so it runs once and later calls get the same
 * result, after which makeCurrent() checks validity before use.
 */
#include "support/GLTestContext.h"

#include "ofAppRunner.h"

std::shared_ptr<ofAppGLFWWindow> GLTestContext::window() {
  static std::shared_ptr<ofAppGLFWWindow> hidden = [] {
    ofGLFWWindowSettings settings;
    settings.setSize(64, 64);
    settings.visible = false;
    settings.title = "GL tests";
    return ofCreateWindow(settings);
  }();
  return hidden;
}

bool GLTestContext::makeCurrent() {
  auto hidden = window();
  if (!hidden || !hidden->isValid()) return false;
  hidden->makeCurrent();
  return true;
}

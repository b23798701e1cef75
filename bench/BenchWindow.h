#pragma once
#include "ofAppRunner.h"

#include <cstdio>
#include <memory>

// A hidden 64 x 64 window whose OpenGL 3.2 context is made current; null (and a message)
// when there is no display.
inline std::shared_ptr<ofAppGLFWWindow> makeBenchWindow() {
  ofGLFWWindowSettings settings;
  settings.setSize(64, 64);
  settings.visible = false;
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    std::fprintf(stderr, "no OpenGL 3.2 context (run under Xvfb)\n");
    return nullptr;
  }
  window->makeCurrent();
  return window;
}

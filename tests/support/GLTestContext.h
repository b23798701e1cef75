#pragma once
#include "ofAppGLFWWindow.h"

#include <gtest/gtest.h>
#include <memory>

// One hidden window with an OpenGL 3.2 core context, made on first use and kept for the
// whole test program, so GL tests can allocate frame buffers, build programs and read pixels.
class GLTestContext {
public:
  // Makes the context current (creating it the first time); false when no display is available.
  static bool makeCurrent();
  // The hidden window (invalid when there is no display).
  static std::shared_ptr<ofAppGLFWWindow> window();
};

// Base fixture for tests that need OpenGL.
class GLTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(GLTestContext::makeCurrent()) << "no OpenGL 3.2 context (run under Xvfb)"; }
};

#pragma once
#include "support/GLTestContext.h"
#include "support/PatternSource.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

// Graph tests: an OpenGL context, a throw-away home folder for the configuration saves, the
// bundle's data folder, a 64 x 32 output and an empty graph before and after each test.
class GraphGLTest : public GLTest {
public:
  static constexpr int Width = 64;
  static constexpr int Height = 32;

protected:
  void SetUp() override;
  void TearDown() override;

  // A pattern source added to the source service.
  std::shared_ptr<PatternSource> addPatternSource(const std::string &id = "pattern");
  // One frame of the loop: the sources, then the graph.
  void renderFrame();
};

#pragma once
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "support/GLTestContext.h"
#include "support/PatternSource.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

// Graph tests: an OpenGL context (the test's own home folder takes the configuration saves), the
// bundle's data folder and a 64 x 32 output; the sources are torn down after each test.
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
  // A connection made through the graph service, typed by its start, not saved.
  // A frame of its own holding the pattern's four quadrants at the output size.
  static std::shared_ptr<ofFbo> patternFrame();
  // One render of an effect from a cleared canvas, as the graph prepares it.
  static void shadeOnce(Shader &shader, std::shared_ptr<ofFbo> input);
  static std::shared_ptr<Connection> link(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                          int outputSlot = 0, int inputSlot = 0);
};

// A frame of its own filled with one colour, at the graph's output size unless given another.
std::shared_ptr<ofFbo> flatFrame(Rgba colour, int width = GraphGLTest::Width, int height = GraphGLTest::Height);

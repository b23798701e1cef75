/*
 * Prepares the services for graph tests and drives them a frame at a time. SetUp() fixes the
 * output size and data folder; tests then add sources, link nodes and call renderFrame(), or use
 * shadeOnce() to try one effect without the graph.
 */
#include "support/GraphGLTest.h"

#include "core/LayoutStateService.h"
#include "core/ServiceContext.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "sources/VideoSourceService.h"
#include "support/SourcePaths.h"

void GraphGLTest::SetUp() {
  GLTest::SetUp();
  ofSetDataPathRoot(sourceDir() + "/data/");
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  ofEnableAlphaBlending();
}

// The sources stop what they run (players, cameras, windows) before their service goes; a test
// that made no source service needs none made for this.
void GraphGLTest::TearDown() {
  if (auto *sources = ServiceContext::current().find<VideoSourceService>()) sources->clear();
}

std::shared_ptr<PatternSource> GraphGLTest::addPatternSource(const std::string &id) {
  auto source = std::make_shared<PatternSource>(id);
  VideoSourceService::getService()->addVideoSource(source, id, 0);
  return source;
}

void GraphGLTest::renderFrame() {
  // Sources go first so the graph works on this frame's pictures rather than the last frame's.
  VideoSourceService::getService()->updateVideoSources();
  ShaderChainerService::getService()->update();
}

std::shared_ptr<Connection> GraphGLTest::link(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                              int outputSlot, int inputSlot) {
  // Any start that is not a source counts as a shader.
  ConnectionType type = start->connectableType() == ConnectableTypeSource ? ConnectionTypeSource : ConnectionTypeShader;
  return ShaderChainerService::getService()->makeConnection(start, end, type, outputSlot, inputSlot, false);
}

std::shared_ptr<ofFbo> GraphGLTest::patternFrame() {
  PatternSource source("input");
  source.setup();
  source.saveFrame();
  // The shared pointer keeps the frame alive after the local source is destroyed.
  return source.fbo;
}

void GraphGLTest::shadeOnce(Shader &shader, std::shared_ptr<ofFbo> input) {
  // Clearing first keeps the result of an earlier shade from showing through where the effect
  // blends or leaves pixels untouched.
  fillFrame(*shader.canvas, Clear);
  shader.shade(input, shader.canvas);
}

std::shared_ptr<ofFbo> flatFrame(Rgba colour, int width, int height) {
  auto frame = std::make_shared<ofFbo>();
  frame->allocate(width, height, GL_RGBA);
  fillFrame(*frame, colour);
  return frame;
}

#include "support/GraphGLTest.h"

#include "app/LayoutStateService.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "sources/VideoSourceService.h"

namespace {
TempHome &home() {
  static TempHome folder;
  return folder;
}
} // namespace

void GraphGLTest::SetUp() {
  GLTest::SetUp();
  home();
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  ofEnableAlphaBlending();
  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  FeedbackSourceService::getService()->consumers.clear();
}

void GraphGLTest::TearDown() {
  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  FeedbackSourceService::getService()->consumers.clear();
}

std::shared_ptr<PatternSource> GraphGLTest::addPatternSource(const std::string &id) {
  auto source = std::make_shared<PatternSource>(id);
  VideoSourceService::getService()->addVideoSource(source, id, 0);
  return source;
}

void GraphGLTest::renderFrame() {
  VideoSourceService::getService()->updateVideoSources();
  ShaderChainerService::getService()->update();
}

#include "core/PreviewQueue.h"
#include "graph/AvailableShader.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofShader.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

namespace {

Rgba previewPixel(const AvailableShader &entry, int x, int y) {
  ofPixels pixels;
  entry.preview->readToPixels(pixels);
  return {pixels.at(x, y, 0), pixels.at(x, y, 1), pixels.at(x, y, 2), pixels.at(x, y, 3)};
}

// White under the darkening: half its brightness.
bool halfWhite(Rgba pixel) {
  return std::abs(pixel[0] - 127) <= 4 && std::abs(pixel[1] - 127) <= 4 && std::abs(pixel[2] - 127) <= 4;
}

// Previews queue while deferred, as in the running app; drawn at once again afterwards.
struct DeferredPreviews {
  DeferredPreviews() { PreviewQueue::getService()->setDeferred(true); }
  ~DeferredPreviews() {
    PreviewQueue::getService()->setDeferred(false);
    PreviewQueue::getService()->drain();
  }
};
} // namespace

// These tests look at the catalogue's pictures: each is drawn as it is queued, unless deferred.
class AvailableShaders : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    PreviewQueue::getService()->setDeferred(false);
  }
};

TEST_F(AvailableShaders, PreviewRefreshesLeaveTheRegistriesAsTheyWere) {
  auto input = patternFrame();
  graph()->updateShaderPreviews(input);
  size_t parameters = ParameterService::getService()->parameterCount();
  size_t oscillators = OscillationService::getService()->oscillators.size();
  for (int i = 0; i < 10; i++) graph()->updateShaderPreviews(input);
  EXPECT_EQ(ParameterService::getService()->parameterCount(), parameters);
  EXPECT_EQ(OscillationService::getService()->oscillators.size(), oscillators);
}

TEST_F(AvailableShaders, EachProgramIsCompiledOncePerProcess) {
  // The whole catalogue, effect and generator entries alike, and a node of each type with
  // its built-in effects: the second time round compiles nothing.
  auto buildCatalogue = [] {
    for (auto &entry : graph()->allAvailableShaders) {
      AvailableShader again(static_cast<ShaderType>(entry->type), entry->name);
      graph()->makeShader(static_cast<ShaderType>(entry->type));
    }
    for (auto &entry : VideoSourceService::getService()->availableShaderVideoSources) {
      AvailableVideoSourceShader again(entry->name, entry->category, entry->shaderSourceType);
      again.generatePreview();
    }
  };
  buildCatalogue();
  int before = ofShader::programsCompiled();
  buildCatalogue();
  EXPECT_EQ(ofShader::programsCompiled(), before);

  // A program seen for the first time is compiled once, whatever the number of users.
  const std::string fragment = "#version 150\nout vec4 outputColor;\nvoid main() { outputColor = vec4(0.25); }\n";
  ofShader first, second;
  ASSERT_TRUE(first.setupShaderFromSource(ofGetStandardVertexShaderSource(), fragment));
  ASSERT_TRUE(second.setupShaderFromSource(ofGetStandardVertexShaderSource(), fragment));
  EXPECT_EQ(ofShader::programsCompiled(), before + 1);
  EXPECT_EQ(first.getProgram(), second.getProgram());
  // One user letting go leaves the other's program working.
  first.unload();
  EXPECT_TRUE(glIsProgram(second.getProgram()));
}

TEST_F(AvailableShaders, TypeWithoutClassHasNoPreviewAndRefreshesQuietly) {
  AvailableShader entry(ShaderTypeUnknown51, "Unknown");
  EXPECT_FALSE(entry.preview->isAllocated());
  entry.setInputFrame(patternFrame());
  entry.renderPreview();
  EXPECT_FALSE(entry.preview->isAllocated());
}

TEST_F(AvailableShaders, DeferredPreviewsFillInTheTextureTheTileAlreadyHolds) {
  // The graph's own catalogue previews are made before the queue defers, so it holds this one only.
  graph();
  DeferredPreviews deferred;
  auto queue = PreviewQueue::getService();
  AvailableShader entry(ShaderTypeHSB, "HSB");
  ASSERT_EQ(queue->pending(), 1u);
  // The tile's texture name is there at once; its storage waits for the render.
  GLuint tile = entry.preview->getId();
  EXPECT_NE(tile, 0u);
  EXPECT_FALSE(entry.preview->isAllocated());

  // Two refreshes before the render are one render, from the newest frame.
  auto white = std::make_shared<ofFbo>();
  white->allocate(AvailableShader::PreviewWidth, AvailableShader::PreviewHeight, GL_RGBA);
  fillFrame(*white, White);
  entry.setInputFrame(patternFrame());
  entry.setInputFrame(white);
  EXPECT_EQ(queue->pending(), 1u);
  queue->runFor(0);
  EXPECT_EQ(queue->pending(), 0u);
  EXPECT_EQ(entry.preview->getId(), tile);
  EXPECT_EQ(entry.preview->getWidth(), AvailableShader::PreviewWidth);
  // HSB at its defaults leaves white; the darkening halves it.
  EXPECT_TRUE(halfWhite(previewPixel(entry, 200, 100))) << previewPixel(entry, 200, 100)[0];
}

TEST_F(AvailableShaders, MainBrowserEntriesKeepTheDefaultFrameWhileNodeEntriesFollowTheNode) {
  auto white = std::make_shared<ofFbo>();
  white->allocate(Width, Height, GL_RGBA);
  fillFrame(*white, White);
  graph()->updateShaderPreviews(white);
  auto mainEntry = graph()->availableShadersByType[ShaderTypeHSB];
  auto nodeEntry = graph()->nodeAvailableShadersByType[ShaderTypeHSB];
  EXPECT_EQ(mainEntry->inputFrame, VideoSourceService::getService()->defaultPreviewFrame());
  EXPECT_EQ(nodeEntry->inputFrame, graph()->previewInputFbo);
  EXPECT_TRUE(halfWhite(previewPixel(*nodeEntry, 10, 10))) << previewPixel(*nodeEntry, 10, 10)[0];
  EXPECT_FALSE(halfWhite(previewPixel(*mainEntry, 10, 10)));
}

TEST_F(AvailableShaders, PreviewInputFrameIsMadeWhenTheCatalogueHadNoContext) {
  auto kept = graph()->previewInputFbo;
  graph()->previewInputFbo = nullptr;
  graph()->updateShaderPreviews(patternFrame());
  ASSERT_TRUE(graph()->previewInputFbo);
  EXPECT_EQ(graph()->previewInputFbo->getWidth(), AvailableShader::PreviewWidth);
  EXPECT_EQ(graph()->nodeAvailableShadersByType[ShaderTypeHSB]->inputFrame, graph()->previewInputFbo);
  graph()->previewInputFbo = kept;
  graph()->updateShaderPreviews(patternFrame());
}

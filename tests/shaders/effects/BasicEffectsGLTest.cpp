#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofShader.h"
#include "shaders/effects/BlurShader.h"
#include "shaders/effects/DoubleBlurShader.h"
#include "shaders/effects/MirrorShader.h"
#include "shaders/effects/OnOffShader.h"
#include "shaders/effects/OutlineShader.h"
#include "shaders/effects/PaintShader.h"
#include "shaders/effects/SolidColorShader.h"
#include "support/GraphGLTest.h"
#include "support/SourcePaths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
template <class T> std::shared_ptr<T> make(ShaderType type) {
  auto shader = std::static_pointer_cast<T>(ShaderChainerService::getService()->shaderForType(type, "effect", 0));
  shader->allocateFrames();
  return shader;
}
} // namespace

class BasicEffects : public GraphGLTest {};

TEST_F(BasicEffects, EveryProgramCompilesAndLinks) {
  int programs = 0;
  for (auto &entry : std::filesystem::directory_iterator(sourceDir() + "/data/shaders")) {
    if (entry.path().extension() != ".frag") continue;
    std::string base = "shaders/" + entry.path().stem().string();
    ofShader shader;
    EXPECT_TRUE(shader.load(base)) << base << ": " << shader.getLastError();
    programs++;
  }
  EXPECT_GE(programs, 10);
}

TEST_F(BasicEffects, MirrorFoldsEachOfItsFourModes) {
  auto mirror = make<MirrorShader>(ShaderTypeMirror);
  EXPECT_EQ(mirror->settings->mirrorType->max, 3.0f);
  auto input = patternFrame();
  struct Case {
    int mode;
    Rgba topRight, bottomLeft;
  } cases[] = {{0, Red, Red}, {1, Red, Red}, {2, Red, Blue}, {3, Green, Red}};
  for (auto &c : cases) {
    mirror->settings->mirrorType->setValue(static_cast<float>(c.mode));
    shadeOnce(*mirror, input);
    EXPECT_TRUE(near(readPixel(*mirror->canvas, 60, 5), c.topRight)) << "mode " << c.mode;
    EXPECT_TRUE(near(readPixel(*mirror->canvas, 5, 28), c.bottomLeft)) << "mode " << c.mode;
  }
}

TEST_F(BasicEffects, BlurSoftensEdgesAndKeepsItsWorkBuffer) {
  auto blur = make<DoubleBlurShader>(ShaderTypeDoubleBlur);
  auto input = patternFrame();
  shadeOnce(*blur, input);
  GLuint workBuffer = blur->workBuffer.getId();
  Rgba edge = readPixel(*blur->canvas, Width / 2, 5);
  EXPECT_GT(edge[0], 40);
  EXPECT_GT(edge[1], 40);
  EXPECT_TRUE(near(readPixel(*blur->canvas, 5, 5), Red, 8));

  shadeOnce(*blur, input);
  EXPECT_EQ(blur->workBuffer.getId(), workBuffer);

  auto retro = make<BlurShader>(ShaderTypeBlur);
  retro->settings->amount->setValue(0);
  shadeOnce(*retro, input);
  EXPECT_TRUE(near(readPixel(*retro->canvas, Width / 2, 5), Green));
}

TEST_F(BasicEffects, PaintKeepsTheBrightestAndClearStartsAfresh) {
  auto paint = make<PaintShader>(ShaderTypePaint);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);

  fillFrame(*input, {200, 0, 0, 255});
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {200, 0, 0, 255}));

  fillFrame(*input, {0, 100, 0, 255});
  shadeOnce(*paint, input);
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {200, 100, 0, 255}));

  paint->clearRequested = true;
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {0, 100, 0, 255}));
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {0, 100, 0, 255}));
}

TEST_F(BasicEffects, OnOffBlanksUntilEnabled) {
  auto onOff = make<OnOffShader>(ShaderTypeOnOff);
  auto input = patternFrame();
  shadeOnce(*onOff, input);
  EXPECT_EQ(readPixel(*onOff->canvas, 5, 5), Clear);
  onOff->settings->enabled->setBoolValue(true);
  shadeOnce(*onOff, input);
  EXPECT_TRUE(near(readPixel(*onOff->canvas, 5, 5), Red));
}

TEST_F(BasicEffects, ColorOverlayTintsAndFillsSeeThroughPixels) {
  auto overlay = make<SolidColorShader>(ShaderTypeSolidColor);
  *overlay->settings->color->color = {0, 0, 1, 1};
  overlay->settings->mix->setValue(1);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);
  fillFrame(*input, Clear);
  shadeOnce(*overlay, input);
  EXPECT_TRUE(near(readPixel(*overlay->canvas, 5, 5), Blue));

  overlay->settings->colorTransparentPixels->setValue(0);
  shadeOnce(*overlay, input);
  EXPECT_EQ(readPixel(*overlay->canvas, 5, 5)[3], 0);
}

TEST_F(BasicEffects, OutlineStrokesAroundOpaqueShapes) {
  auto outline = make<OutlineShader>(ShaderTypeOutline);
  *outline->settings->color->color = {0, 1, 0, 1};
  outline->settings->weight->setValue(4);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);
  input->begin();
  ofClear(0, 0, 0, 0);
  ofSetColor(255, 0, 0);
  ofDrawRectangle(16, 8, 16, 16);
  input->end();

  shadeOnce(*outline, input);
  EXPECT_TRUE(near(readPixel(*outline->canvas, 20, 12), Red));
  EXPECT_TRUE(near(readPixel(*outline->canvas, 14, 12), Green, 8));
  EXPECT_EQ(readPixel(*outline->canvas, 50, 12)[3], 0);
}

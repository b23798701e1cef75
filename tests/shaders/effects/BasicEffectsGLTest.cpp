/*
 * Renders small known pictures through the basic effects on a real GL context and checks single
 * pixels of the result. Most tests follow one path: make the effect, set its Parameters, shade an
 * input frame once, then read its canvas. The pattern frame has red at top left, green at top
 * right, blue at bottom left and white at bottom right, so a pixel's colour tells which quadrant
 * it came from. Effects that keep a buffer or depend on the clock are shaded several times on the
 * same node.
 */
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofShader.h"
#include "params/TimeService.h"
#include "shaders/effects/BlurShader.h"
#include "shaders/effects/ColorStepperShader.h"
#include "shaders/effects/DoubleBlurShader.h"
#include "shaders/effects/MirrorShader.h"
#include "shaders/effects/OnOffShader.h"
#include "shaders/effects/OutlineShader.h"
#include "shaders/effects/PaintShader.h"
#include "shaders/effects/SixteenBitShader.h"
#include "shaders/effects/SolidColorShader.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/SourcePaths.h"

#include <filesystem>
#include <gtest/gtest.h>

class BasicEffects : public GraphGLTest {};

TEST_F(BasicEffects, EveryProgramCompilesAndLinks) {
  int programs = 0;
  for (auto &entry : std::filesystem::directory_iterator(sourceDir() + "/data/shaders")) {
    if (entry.path().extension() != ".frag") continue;
    // load() takes the path without an extension and adds those of the shader stages itself.
    std::string base = "shaders/" + entry.path().stem().string();
    ofShader shader;
    EXPECT_TRUE(shader.load(base)) << base << ": " << shader.getLastError();
    programs++;
  }
  // An empty folder would otherwise pass without compiling anything.
  EXPECT_GE(programs, 10);
}

TEST_F(BasicEffects, MirrorFoldsEachOfItsFourModes) {
  auto mirror = makeEffect<MirrorShader>(ShaderTypeMirror);
  EXPECT_EQ(mirror->settings->mirrorType->max, 3.0f);
  auto input = patternFrame();
  struct Case {
    int mode;
    Rgba topRight, bottomLeft;
  } cases[] = {{0, Red, Red}, {1, Red, Red}, {2, Red, Blue}, {3, Green, Red}};
  // Mode 2 copies left to right, so the top right turns red and the bottom left stays blue. Mode 3
  // copies top to bottom, so the top right stays green and the bottom left turns red.
  for (auto &c : cases) {
    mirror->settings->mirrorType->setValue(static_cast<float>(c.mode));
    shadeOnce(*mirror, input);
    EXPECT_TRUE(near(readPixel(*mirror->canvas, 60, 5), c.topRight)) << "mode " << c.mode;
    EXPECT_TRUE(near(readPixel(*mirror->canvas, 5, 28), c.bottomLeft)) << "mode " << c.mode;
  }
}

TEST_F(BasicEffects, BlurSoftensEdgesAndKeepsItsWorkBuffer) {
  auto blur = makeEffect<DoubleBlurShader>(ShaderTypeDoubleBlur);
  auto input = patternFrame();
  shadeOnce(*blur, input);
  GLuint workBuffer = blur->workBuffer->getId();
  // Column Width / 2 is the first green one. Red and green can both exceed 40 there only if the
  // two quadrants were mixed.
  Rgba edge = readPixel(*blur->canvas, Width / 2, 5);
  EXPECT_GT(edge[0], 40);
  EXPECT_GT(edge[1], 40);
  EXPECT_TRUE(near(readPixel(*blur->canvas, 5, 5), Red, 8));

  shadeOnce(*blur, input);
  // The same GL id after a second frame of the same size shows that the buffer was reused, not
  // allocated anew.
  EXPECT_EQ(blur->workBuffer->getId(), workBuffer);

  auto retro = makeEffect<BlurShader>(ShaderTypeBlur);
  retro->settings->amount->setValue(0);
  shadeOnce(*retro, input);
  EXPECT_TRUE(near(readPixel(*retro->canvas, Width / 2, 5), Green));
  // Radius 1 reaches about 4 pixels: green bleeds two pixels left of the border, red stays red far from it.
  retro->settings->amount->setValue(1);
  shadeOnce(*retro, input);
  Rgba bled = readPixel(*retro->canvas, Width / 2 - 2, 5);
  EXPECT_GT(bled[0], 40);
  EXPECT_GT(bled[1], 40);
  EXPECT_TRUE(near(readPixel(*retro->canvas, 5, 5), Red, 8));
}

TEST_F(BasicEffects, SixteenBitCutsColoursToFiveSixFiveBits) {
  auto sixteen = makeEffect<SixteenBitShader>(ShaderTypeSixteenBit);
  auto grey = std::make_shared<ofFbo>();
  grey->allocate(Width, Height, GL_RGBA);
  // Rounded to 12 of 31 levels, 100 comes back as 98.7, and 25 of 63 levels comes back as 101.2,
  // hence the 99 and 101 expected below.
  fillFrame(*grey, {100, 100, 100, 255});
  shadeOnce(*sixteen, grey);
  // 100/255 is 12.2 of 31 levels (red, blue) and 24.7 of 63 (green).
  EXPECT_TRUE(near(readPixel(*sixteen->canvas, 20, 10), {99, 101, 99, 255}, 1));
}

TEST_F(BasicEffects, ColorStepsCyclesItsPaletteFasterTheHigherTheSpeed) {
  auto steps = makeEffect<ColorStepperShader>(ShaderTypeColorStepper);
  auto input = patternFrame();
  // Each call sets the shared clock before it shades, so calls may run in any order. That matters
  // where two of them are arguments of one near(), since C++ does not fix which runs first.
  auto shadeAt = [&](float time) {
    TimeService::getService()->time->value = time;
    shadeOnce(*steps, input);
    return readPixel(*steps->canvas, 5, 5);
  };
  // At the top speed the program gets a period of 0 (half a second of cycle): half a second later the
  // palette is back where it was, a quarter of a second later it is elsewhere.
  steps->settings->speed->setValue(10);
  Rgba start = shadeAt(2.5f);
  EXPECT_TRUE(near(shadeAt(3.0f), start, 1));
  EXPECT_FALSE(near(shadeAt(2.75f), start, 20));
  // At the slowest speed the cycle is over ten seconds long: a tenth of a second barely moves it.
  steps->settings->speed->setValue(0.1f);
  EXPECT_TRUE(near(shadeAt(2.6f), shadeAt(2.5f), 12));
  // No amount shows the input.
  steps->settings->amount->setValue(0);
  EXPECT_TRUE(near(shadeAt(2.5f), Red));
}

TEST_F(BasicEffects, PaintKeepsTheBrightestAndClearStartsAfresh) {
  auto paint = makeEffect<PaintShader>(ShaderTypePaint);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);

  fillFrame(*input, {200, 0, 0, 255});
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {200, 0, 0, 255}));

  fillFrame(*input, {0, 100, 0, 255});
  shadeOnce(*paint, input);
  // The second pass with the same input shows that the channels keep their maximum and do not add
  // up: green stays at 100.
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {200, 100, 0, 255}));

  paint->clearRequested = true;
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {0, 100, 0, 255}));
  // One more frame shows that the old red does not return once the clear has been served.
  shadeOnce(*paint, input);
  EXPECT_TRUE(near(readPixel(*paint->canvas, 5, 5), {0, 100, 0, 255}));
}

TEST_F(BasicEffects, OnOffBlanksUntilEnabled) {
  auto onOff = makeEffect<OnOffShader>(ShaderTypeOnOff);
  auto input = patternFrame();
  shadeOnce(*onOff, input);
  // The node has not been touched yet, so this also checks that it starts switched off.
  EXPECT_EQ(readPixel(*onOff->canvas, 5, 5), Clear);
  onOff->settings->enabled->setBoolValue(true);
  shadeOnce(*onOff, input);
  EXPECT_TRUE(near(readPixel(*onOff->canvas, 5, 5), Red));
}

TEST_F(BasicEffects, ColorOverlayTintsAndFillsSeeThroughPixels) {
  auto overlay = makeEffect<SolidColorShader>(ShaderTypeSolidColor);
  *overlay->settings->color->color = {0, 0, 1, 1};
  overlay->settings->mix->setValue(1);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);
  fillFrame(*input, Clear);
  shadeOnce(*overlay, input);
  EXPECT_TRUE(near(readPixel(*overlay->canvas, 5, 5), Blue));

  // With this off, a fully transparent input pixel must keep its alpha of 0 even at full mix.
  overlay->settings->colorTransparentPixels->setValue(0);
  shadeOnce(*overlay, input);
  EXPECT_EQ(readPixel(*overlay->canvas, 5, 5)[3], 0);
}

TEST_F(BasicEffects, OutlineStrokesAroundOpaqueShapes) {
  auto outline = makeEffect<OutlineShader>(ShaderTypeOutline);
  *outline->settings->color->color = {0, 1, 0, 1};
  outline->settings->weight->setValue(4);
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);
  input->begin();
  ofClear(0, 0, 0, 0);
  ofSetColor(255, 0, 0);
  // The square covers x 16 to 31 and y 8 to 23. The points read below lie inside it, 2 pixels left
  // of it and so within the stroke of weight 4, and 19 pixels right of it, beyond the stroke.
  ofDrawRectangle(16, 8, 16, 16);
  input->end();

  shadeOnce(*outline, input);
  EXPECT_TRUE(near(readPixel(*outline->canvas, 20, 12), Red));
  EXPECT_TRUE(near(readPixel(*outline->canvas, 14, 12), Green, 8));
  EXPECT_EQ(readPixel(*outline->canvas, 50, 12)[3], 0);
}

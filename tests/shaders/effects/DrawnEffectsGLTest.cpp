#include "core/FontService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "shaders/effects/BounceShader.h"
#include "shaders/effects/CirclePathShader.h"
#include "shaders/effects/RotateShader.h"
#include "shaders/effects/SnowfallShader.h"
#include "shaders/effects/TransformShader.h"
#include "shaders/effects/WindowsShader.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {
std::shared_ptr<ofFbo> frameOf(int width, int height, Rgba colour) {
  auto frame = std::make_shared<ofFbo>();
  frame->allocate(width, height, GL_RGBA);
  fillFrame(*frame, colour);
  return frame;
}

Rgba grey(int level) { return {level, level, level, 255}; }

// The pattern's quadrants at (x, y) of a canvas: which colour, or clear.
void expectPixels(ofFbo &canvas, std::initializer_list<std::tuple<int, int, Rgba>> expected) {
  for (auto [x, y, colour] : expected) {
    Rgba found = readPixel(canvas, x, y);
    EXPECT_TRUE(near(found, colour, 3)) << "(" << x << ", " << y << ") is " << found[0] << "," << found[1] << ","
                                        << found[2] << "," << found[3];
  }
}
} // namespace

class DrawnEffects : public GraphGLTest {};

TEST_F(DrawnEffects, TransformPlacesTheCropAndMirrorsIt) {
  auto transform = makeEffect<TransformShader>(ShaderTypeTransform);
  auto &s = *transform->settings;
  auto input = patternFrame();
  // Defaults: the input, edge to edge.
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas, {{0, 0, Red}, {63, 0, Green}, {0, 31, Blue}, {63, 31, White}, {31, 15, Red}});

  // The middle half of the picture, centred by its unscaled size and then doubled from there.
  s.minX->setValue(0.25f);
  s.maxX->setValue(0.75f);
  s.minY->setValue(0.25f);
  s.maxY->setValue(0.75f);
  s.center->setBoolValue(true);
  s.scale->setValue(2);
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas,
               {{15, 7, Clear}, {17, 9, Red}, {40, 16, Red}, {56, 16, Green}, {30, 28, Blue}, {63, 31, White}});

  // Flips mirror within the canvas: both make a half turn about its centre.
  s.minX->setValue(0), s.maxX->setValue(1), s.minY->setValue(0), s.maxY->setValue(1);
  s.center->setBoolValue(false);
  s.scale->setValue(1);
  s.verticalFlip->setBoolValue(true);
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas, {{0, 0, Blue}, {63, 0, White}, {0, 31, Red}});
  s.horizontalFlip->setBoolValue(true);
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas, {{0, 0, White}, {63, 31, Red}, {0, 31, Green}});
  // A crop placed at the top edge lands at the bottom, upside down.
  s.horizontalFlip->setBoolValue(false);
  s.maxY->setValue(0.5f);
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas, {{0, 0, Clear}, {0, 31, Red}, {63, 16, Green}});
}

TEST_F(DrawnEffects, TransformModesEachPlaceTheCropTheirOwnWay) {
  auto transform = makeEffect<TransformShader>(ShaderTypeTransform);
  auto &s = *transform->settings;
  EXPECT_EQ(s.mode->max, 3);
  ASSERT_EQ(s.mode->options.size(), 4u);
  auto input = patternFrame();
  // The left half: red over blue, square on a 2:1 canvas.
  s.maxX->setValue(0.5f);
  struct Case {
    int mode;
    std::vector<std::tuple<int, int, Rgba>> pixels;
  } cases[] = {
      // At the position, its own size.
      {TransformSettings::Standard, {{5, 5, Red}, {5, 28, Blue}, {40, 5, Clear}}},
      // Stretched over the canvas.
      {TransformSettings::Fill, {{5, 5, Red}, {60, 5, Red}, {60, 28, Blue}}},
      // Whole and square, centred.
      {TransformSettings::Fit, {{5, 5, Clear}, {20, 5, Red}, {40, 28, Blue}, {60, 5, Clear}}},
      // Square and covering the canvas, centred: the middle band of the crop.
      {TransformSettings::FillAspect, {{5, 5, Red}, {60, 5, Red}, {5, 20, Blue}, {60, 28, Blue}}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(s.mode->options[c.mode]);
    s.mode->setIntValue(c.mode);
    shadeOnce(*transform, input);
    for (auto [x, y, colour] : c.pixels)
      EXPECT_TRUE(near(readPixel(*transform->canvas, x, y), colour, 3)) << x << "," << y;
  }
  // Fit and Fill + Aspect follow "Scale" about the centre.
  s.mode->setIntValue(TransformSettings::Fit);
  s.scale->setValue(0.5f);
  shadeOnce(*transform, input);
  expectPixels(*transform->canvas, {{20, 5, Clear}, {28, 10, Red}, {35, 20, Blue}});
}

TEST_F(DrawnEffects, TransformAreaPadMovesThePositionWithTheCrop) {
  auto transform = makeEffect<TransformShader>(ShaderTypeTransform);
  auto &s = *transform->settings;
  GuiDriver gui;
  ImVec2 pad;
  auto draw = [&] {
    pad = ImGui::GetCursorScreenPos();
    transform->drawSettings();
  };
  gui.frames(2, draw);
  gui.drag(ImVec2(pad.x + 64, pad.y + 36), ImVec2(pad.x + 192, pad.y + 108), draw);
  EXPECT_NEAR(s.minX->value, 0.25f, 0.02f);
  EXPECT_NEAR(s.maxY->value, 0.75f, 0.02f);
  EXPECT_EQ(s.x->value, s.minX->value);
  EXPECT_EQ(s.y->value, s.minY->value);
}

TEST_F(DrawnEffects, RotateTurnsClockwiseAboutItsPivot) {
  auto rotate = makeEffect<RotateShader>(ShaderTypeRotate);
  auto &s = *rotate->settings;
  auto input = patternFrame();
  shadeOnce(*rotate, input);
  expectPixels(*rotate->canvas, {{0, 0, Red}, {63, 0, Green}, {0, 31, Blue}, {63, 31, White}});

  // A quarter turn about the frame's centre: bands left and right, red now top right, blue top left.
  s.rotate->setValue(90);
  shadeOnce(*rotate, input);
  expectPixels(*rotate->canvas, {{5, 16, Clear}, {58, 16, Clear}, {40, 8, Red}, {24, 8, Blue}, {24, 24, White}});

  // Auto-Rotate is a speed from 0 to 2, with an oscillator: the picture turns on top of the fixed angle.
  EXPECT_EQ(s.autoRotate->max, 2.0f);
  EXPECT_TRUE(std::any_of(s.oscillators.begin(), s.oscillators.end(),
                          [&](auto &oscillator) { return oscillator->parameter == s.autoRotate; }));
  EXPECT_FLOAT_EQ(rotate->angleAt(2), 90);
  s.autoRotate->setValue(0.5f);
  EXPECT_FLOAT_EQ(rotate->angleAt(2), 90 + 2 * 0.5f * RotateSettings::AutoRotateDegreesPerSecond);
  s.autoRotate->setValue(2);
  EXPECT_FLOAT_EQ(rotate->angleAt(2), 90 + 2 * 2 * RotateSettings::AutoRotateDegreesPerSecond);
  // Saved when it was an on/off switch: on turns at speed 1.
  auto toggled = rotate->serialize();
  toggled["param"]["Auto-Rotate"] = {{"value", 1.0}, {"intValue", 1}, {"boolValue", true}};
  EXPECT_FLOAT_EQ(makeEffect<RotateShader>(ShaderTypeRotate, toggled)->angleAt(2),
                  90 + 2 * RotateSettings::AutoRotateDegreesPerSecond);

  // Mirrored and centred: the flips come back from the saved settings.
  s.autoRotate->setValue(0);
  s.rotate->setValue(0);
  s.horizontalFlip->setBoolValue(true);
  s.center->setBoolValue(true);
  auto loaded = makeEffect<RotateShader>(ShaderTypeRotate, rotate->serialize());
  EXPECT_TRUE(loaded->settings->horizontalFlip->boolValue);
  shadeOnce(*loaded, input);
  expectPixels(*loaded->canvas, {{0, 0, Green}, {63, 0, Red}, {63, 31, Blue}});
}

TEST_F(DrawnEffects, WindowsDrawsTheDialogAtItsPixels) {
  FontService::getService()->loadEditorFonts();
  auto windows = makeEffect<WindowsShader>(ShaderTypeWindows);
  ASSERT_TRUE(windows->titleFont.isLoaded());
  ASSERT_TRUE(windows->buttonFont.isLoaded());
  const int W = 320, H = 240;
  auto canvas = frameOf(W, H, Clear);
  auto input = frameOf(64, 32, Red);
  windows->shade(input, canvas);
  expectPixels(*canvas, {
                            // Edges: light top and left, dark bottom and right, an inner shadow line.
                            {100, 0, grey(223)},
                            {0, 100, grey(223)},
                            {100, H - 1, grey(64)},
                            {W - 1, 100, grey(64)},
                            {3, 100, grey(128)},
                            {1, 100, grey(192)},
                            // Title bar from dark to light blue.
                            {4, 20, {0, 84, 227, 255}},
                            {W - 5, 20, {10, 130, 255, 255}},
                            // Close box: raised bevel and a black cross.
                            {W - 20, 10, grey(255)},
                            {W - 26, 20, grey(255)},
                            {W - 20, 11, grey(223)},
                            {W - 20, 26, grey(64)},
                            {W - 22, 20, grey(192)},
                            {W - 20, 16, grey(0)},
                            // Content: white margin, the input at 80 % in the middle.
                            {10, 40, grey(255)},
                            {160, 100, Red},
                            {W / 2, 40, grey(255)},
                            // The strip and one "OK" button, centred.
                            {10, H - 30, grey(192)},
                            {150, H - 41, grey(255)},
                            {120, H - 30, grey(255)},
                            {150, H - 17, grey(64)},
                            {200, H - 30, grey(64)},
                            {150, H - 18, grey(128)},
                            {125, H - 35, grey(192)},
                        });
  // Title text in white on the bar, button text in black on the button.
  int whiteInBar = 0, blackOnButton = 0;
  for (int y = 8; y < 30; y++)
    for (int x = 12; x < 100; x++)
      whiteInBar += readPixel(*canvas, x, y)[0] > 200 && readPixel(*canvas, x, y)[2] > 200;
  for (int y = H - 39; y < H - 19; y++)
    for (int x = 140; x < 180; x++)
      blackOnButton += readPixel(*canvas, x, y)[0] < 60;
  EXPECT_GT(whiteInBar, 20);
  EXPECT_GT(blackOnButton, 10);

  // Floating at half size in the middle of a transparent canvas.
  windows->settings->floating->setBoolValue(true);
  windows->settings->scale->setValue(0.5f);
  windows->shade(input, canvas);
  expectPixels(*canvas, {{10, 10, Clear}, {79, 100, Clear}, {80, 100, grey(223)}, {82, 100, grey(192)}, {250, 100, Clear}});
}

TEST_F(DrawnEffects, WindowsButtonsAreCentredAsAGroup) {
  FontService::getService()->loadEditorFonts();
  auto windows = makeEffect<WindowsShader>(ShaderTypeWindows);
  auto &s = *windows->settings;
  auto canvas = frameOf(320, 240, Clear);
  auto input = frameOf(64, 32, Red);
  // Three buttons of 80 with gaps of 10: 260 wide from x 30; their outer top rows are white.
  s.buttonText2->stringValue = "Retry";
  s.buttonText3->stringValue = "Cancel";
  windows->shade(input, canvas);
  expectPixels(*canvas, {{29, 199, grey(192)}, {35, 199, grey(255)}, {125, 199, grey(255)}, {215, 199, grey(255)},
                         {115, 205, grey(192)}});
  // Only the third text: one button in the middle.
  s.buttonText->stringValue = "";
  s.buttonText2->stringValue = "";
  windows->shade(input, canvas);
  expectPixels(*canvas, {{119, 205, grey(192)}, {121, 199, grey(255)}, {35, 199, grey(192)}});
  // The texts come back from the saved settings.
  auto loaded = makeEffect<WindowsShader>(ShaderTypeWindows, windows->serialize());
  EXPECT_EQ(loaded->settings->buttonText3->stringValue, "Cancel");
  EXPECT_EQ(loaded->settings->buttonText->stringValue, "");
  EXPECT_EQ(loaded->settings->windowTitle->stringValue, "About Vestrel");
}

TEST_F(DrawnEffects, BounceMovesAndReflectsAtTheEdges) {
  auto bounce = makeEffect<BounceShader>(ShaderTypeBounce);
  auto input = patternFrame();
  for (int frame = 0; frame < 10; frame++)
    shadeOnce(*bounce, input);
  EXPECT_EQ(bounce->position, glm::vec2(10, 10));
  // A tenth-size copy, its red quadrant at the position.
  expectPixels(*bounce->canvas, {{10, 10, Red}, {9, 9, Clear}, {30, 20, Clear}});
  // The copy is 3.2 high: it turns at y 29 on a 32-pixel canvas.
  for (int frame = 10; frame < 30; frame++)
    shadeOnce(*bounce, input);
  EXPECT_EQ(bounce->position, glm::vec2(30, 28));
  EXPECT_EQ(bounce->velocity, glm::vec2(1, -1));

  // "Reset", one frame: at (-5, -5) times "Speed" and reflected.
  bounce->settings->speed->setValue(2);
  bounce->reset();
  shadeOnce(*bounce, input);
  EXPECT_EQ(bounce->position, glm::vec2(-10, -10));
  EXPECT_EQ(bounce->velocity, glm::vec2(5, 5));
  // A "Speed" change from the panel restarts at the origin with the current direction.
  bounce->resetPending = true;
  shadeOnce(*bounce, input);
  EXPECT_EQ(bounce->position, glm::vec2(10, 10));
}

TEST_F(DrawnEffects, CirclePathCirclesClockwiseAndWrapsItsAngle) {
  auto circle = makeEffect<CirclePathShader>(ShaderTypeCirclePath);
  auto &s = *circle->settings;
  auto input = patternFrame();
  s.scale->setValue(0.5f);
  s.speed->setValue(float(M_PI) / 2);
  // Frame 1 at angle 0: right of the centre; frame 2 a quarter turn on: below it.
  const float r = 32 * 0.4f;
  shadeOnce(*circle, input);
  EXPECT_EQ(circle->center, glm::vec2(32, 16));
  expectPixels(*circle->canvas, {{int(32 + r - 8), 12, Red}, {int(32 + r + 8), 20, White}, {2, 2, Clear}});
  shadeOnce(*circle, input);
  expectPixels(*circle->canvas, {{24, int(16 + r - 4), Red}, {40, 30, White}});

  // The angle stays within one turn however long it runs.
  s.speed->setValue(0.2f);
  for (int frame = 0; frame < 1000; frame++)
    shadeOnce(*circle, input);
  EXPECT_GE(circle->angle, 0);
  EXPECT_LT(circle->angle, 2 * float(M_PI));
  EXPECT_NEAR(circle->angle, std::fmod(float(M_PI) + 1000 * 0.2f, 2 * float(M_PI)), 1e-3);
}

TEST_F(DrawnEffects, SnowfallFallsWithinTheFrame) {
  auto snow = makeEffect<SnowfallShader>(ShaderTypeSnowfall);
  auto &s = *snow->settings;
  auto input = patternFrame();
  // A new field lies above the top edge and enters from there.
  snow->resetFlakes(Width);
  ASSERT_EQ(snow->flakes.size(), 50u);
  for (auto &flake : snow->flakes) {
    EXPECT_GE(flake.y, -200);
    EXPECT_LT(flake.y, 0);
    EXPECT_LT(flake.x, Width * 0.9f);
  }
  // A new count gives a new field at once.
  s.flakesCount->setValue(80);
  shadeOnce(*snow, input);
  EXPECT_EQ(snow->flakes.size(), 80u);
  s.flakesCount->setValue(50);
  shadeOnce(*snow, input);
  EXPECT_EQ(snow->flakes.size(), 50u);

  // Falling fast, every flake comes back above the frame once it passes the bottom, so the
  // field keeps crossing the picture rather than the main window.
  s.descentSpeed->setValue(50);
  int seen = 0;
  for (int frame = 0; frame < 60; frame++) {
    shadeOnce(*snow, input);
    for (auto &flake : snow->flakes) {
      EXPECT_LE(flake.y, Height);
      seen += flake.y >= 0;
    }
  }
  EXPECT_GT(seen, 0);
  snow->clear();
  EXPECT_TRUE(snow->flakes.empty());
}

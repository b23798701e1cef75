#include "core/TextureService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/TimeService.h"
#include "shaders/effects/BlendShader.h"
#include "shaders/effects/CircleMixShader.h"
#include "shaders/effects/ColorKeyMaskMakerShader.h"
#include "shaders/effects/ColorSwapShader.h"
#include "shaders/effects/LumaMaskMakerShader.h"
#include "shaders/effects/MaskShader.h"
#include "shaders/effects/MixShader.h"
#include "shaders/effects/MultiMixShader.h"
#include "shaders/effects/OverlayShader.h"
#include "shaders/effects/PieSplitShader.h"
#include "shaders/effects/SlidingFrameShader.h"
#include "shaders/effects/SolidColorShader.h"
#include "shaders/effects/StageShader.h"
#include "shaders/effects/StaticFrameShader.h"
#include "shaders/effects/TextureMaskShader.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <numbers>
#include <set>
#include <string>

namespace {

template <class T = Shader> std::shared_ptr<T> add(ShaderType type) {
  return std::dynamic_pointer_cast<T>(graph()->makeShader(type));
}

int uniformInt(Shader &shader, const char *name) {
  GLint value = -1;
  glGetUniformiv(shader.shader.getProgram(), glGetUniformLocation(shader.shader.getProgram(), name), &value);
  return value;
}

float uniformFloat(Shader &shader, const char *name) {
  GLfloat value = -1;
  glGetUniformfv(shader.shader.getProgram(), glGetUniformLocation(shader.shader.getProgram(), name), &value);
  return value;
}

// Colour channels only: alpha blending over an opaque picture leaves the alpha below 255.
bool nearColour(Rgba a, Rgba b, int tolerance = 3) {
  a[3] = b[3];
  return near(a, b, tolerance);
}

Rgba rgb(float r, float g, float b) {
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(r), byte(g), byte(b), 255};
}

// A fixed white texture bound to a unit, standing for whatever an earlier draw left there.
void leaveWhiteOnUnit(ofFbo &white, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, white.getTexture().getId());
  glActiveTexture(GL_TEXTURE0);
}
// The window of the child with this identifier, once it was drawn.
ImGuiWindow *childWindow(const std::string &id) {
  for (ImGuiWindow *window : GImGui->Windows)
    if (std::string(window->Name).find("/" + id + "_") != std::string::npos) return window;
  return nullptr;
}
} // namespace

class MixerEffects : public GraphGLTest {
protected:
  // A node that only holds a picture on its canvas, to feed an input slot.
  std::shared_ptr<Shader> holder(Rgba colour, int width = Width, int height = Height) {
    auto node = add(ShaderTypeHSB);
    node->canvas->allocate(width, height, GL_RGBA);
    fillFrame(*node->canvas, colour);
    return node;
  }
};

TEST_F(MixerEffects, MixFollowsItsFormula) {
  auto mix = add<MixShader>(ShaderTypeMix);
  auto input0 = flatFrame({200, 40, 0, 255});
  EXPECT_EQ(mix->inputCount(), 2);
  // Without input 1 the output is input 0 at any amount.
  for (float amount : {0.0f, 1.0f}) {
    mix->settings->mixAmount->setValue(amount);
    shadeOnce(*mix, input0);
    EXPECT_TRUE(near(readPixel(*mix->canvas, 10, 10), {200, 40, 0, 255}));
  }
  link(holder({0, 100, 240, 255}), mix, 0, 1);
  for (float amount : {0.0f, 0.5f, 1.0f}) {
    mix->settings->mixAmount->setValue(amount);
    shadeOnce(*mix, input0);
    Rgba expected = rgb((200 * (1 - amount) + 0 * amount) / 255, (40 * (1 - amount) + 100 * amount) / 255,
                        (0 * (1 - amount) + 240 * amount) / 255);
    EXPECT_TRUE(near(readPixel(*mix->canvas, 10, 10), expected)) << amount;
  }
  EXPECT_EQ(mix->settings->audioReactiveParameter, mix->settings->mixAmount);
}

TEST_F(MixerEffects, OverlayLaysTheTopImageWithItsAlpha) {
  auto overlay = add<OverlayShader>(ShaderTypeOverlay);
  auto input0 = flatFrame(Red);
  // Alone, input 0 shows as it is.
  shadeOnce(*overlay, input0);
  EXPECT_TRUE(near(readPixel(*overlay->canvas, 5, 5), Red));
  link(holder(Blue), overlay, 0, 1);
  overlay->settings->alpha->setValue(0.5f);
  shadeOnce(*overlay, input0);
  EXPECT_TRUE(nearColour(readPixel(*overlay->canvas, 5, 5), {127, 0, 128, 255}));
  // "Flip": input 1 lies below, and the alpha fades input 0 over it.
  overlay->settings->flip->setBoolValue(true);
  overlay->settings->alpha->setValue(0.0f);
  shadeOnce(*overlay, input0);
  EXPECT_TRUE(near(readPixel(*overlay->canvas, 5, 5), Blue));
  // The drawing colour is opaque white again afterwards.
  ofFloatColor colour = ofGetStyleColor();
  EXPECT_EQ(colour.a, 1.0f);
  EXPECT_EQ(colour.r, 1.0f);
}

TEST_F(MixerEffects, StagePlacesTheInsetTurnedByRadians) {
  auto stage = add<StageShader>(ShaderTypeStage);
  // Input 0 smaller than the canvas is stretched over all of it.
  auto input0 = flatFrame(Red, Width / 2, Height / 2);
  link(holder(Blue, 16, 8), stage, 0, 1);
  shadeOnce(*stage, input0);
  // Centred at its own size: 16 x 8 around (32, 16).
  EXPECT_TRUE(near(readPixel(*stage->canvas, 25, 13), Blue));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 38, 18), Blue));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 22, 16), Red));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 32, 10), Red));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 63, 31), Red));
  // A quarter turn in radians stands the inset upright: 8 x 16.
  stage->settings->rotation->setValue(std::numbers::pi_v<float> / 2);
  shadeOnce(*stage, input0);
  EXPECT_TRUE(near(readPixel(*stage->canvas, 32, 10), Blue));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 25, 16), Red));
  // Scaled, faded and moved.
  stage->settings->rotation->setValue(0);
  stage->settings->scale->setValue(0.5f);
  stage->settings->x->setValue(0.25f);
  stage->settings->alpha->setValue(0.5f);
  shadeOnce(*stage, input0);
  EXPECT_TRUE(nearColour(readPixel(*stage->canvas, 16, 16), {127, 0, 128, 255}));
  EXPECT_TRUE(near(readPixel(*stage->canvas, 32, 16), Red));
}

TEST_F(MixerEffects, BlendPassesPinsAndPreviews) {
  auto blend = add<BlendShader>(ShaderTypeBlend);
  auto base = flatFrame({100, 100, 100, 255});
  // Only input 0: the output is input 0, with two pins.
  link(holder(Red), blend, 0, 0);
  EXPECT_EQ(blend->inputCount(), 2);
  shadeOnce(*blend, base);
  EXPECT_TRUE(near(readPixel(*blend->canvas, 3, 3), {100, 100, 100, 255}));

  // "Lighten" over layers on slots 1 and 3: both are blended.
  blend->settings->mode->setValue(4);
  link(holder({200, 0, 0, 255}), blend, 0, 1);
  link(holder({0, 0, 220, 255}), blend, 0, 3);
  EXPECT_EQ(blend->inputCount(), 4);
  shadeOnce(*blend, base);
  EXPECT_TRUE(near(readPixel(*blend->canvas, 3, 3), {200, 100, 220, 255}));
  // A third layer ends in the scratch buffer and is copied back.
  link(holder({0, 180, 0, 255}), blend, 0, 2);
  shadeOnce(*blend, base);
  EXPECT_TRUE(near(readPixel(*blend->canvas, 3, 3), {200, 180, 220, 255}));

  // Slot 9 is not blended, and no pin is offered past slot 8.
  link(holder(White), blend, 0, 9);
  shadeOnce(*blend, base);
  EXPECT_TRUE(near(readPixel(*blend->canvas, 3, 3), {200, 180, 220, 255}));
  EXPECT_EQ(blend->inputCount(), BlendShader::MaxInputs);

  // One buffer per mode, remade when the input's height alone changes.
  ASSERT_EQ(blend->previews.size(), 14u);
  EXPECT_EQ(blend->previewScratch->getHeight(), float(Height));
  auto shorter = flatFrame({100, 100, 100, 255}, Width, Height / 2);
  shadeOnce(*blend, shorter);
  EXPECT_EQ(blend->previewScratch->getHeight(), float(Height / 2));
  EXPECT_EQ(blend->previews.at("Screen")->getHeight(), float(Height / 2));
  EXPECT_EQ(blend->frameCounter, 1);

  // While selected, the previews show every mode once a second.
  graph()->selectConnectable(blend);
  for (int i = 0; i < 60; i++) shadeOnce(*blend, shorter);
  EXPECT_TRUE(near(readPixel(*blend->previews.at("Darken"), 3, 3), {0, 0, 0, 255}));
  EXPECT_TRUE(near(readPixel(*blend->previews.at("Lighten"), 3, 3), {200, 180, 220, 255}));
}

TEST_F(MixerEffects, MaskerShowsInputZeroThroughInputOne) {
  auto masker = add<MaskShader>(ShaderTypeMask);
  auto input0 = flatFrame(Red);
  auto white = flatFrame(White);
  // With nothing on slot 1 the mask is empty, whatever was left on its unit.
  leaveWhiteOnUnit(*white, 12);
  shadeOnce(*masker, input0);
  EXPECT_EQ(readPixel(*masker->canvas, 5, 5)[3], 0);
  EXPECT_EQ(uniformInt(*masker, "maskTex"), 12);

  link(holder(White), masker, 0, 1);
  shadeOnce(*masker, input0);
  EXPECT_TRUE(near(readPixel(*masker->canvas, 5, 5), Red));
  // "Swap": input 1 is shown through input 0 (red: mask brightness 0.299).
  masker->settings->swap->setBoolValue(true);
  shadeOnce(*masker, input0);
  EXPECT_EQ(uniformInt(*masker, "maskTex"), 4);
  EXPECT_EQ(uniformInt(*masker, "tex"), 12);
  EXPECT_NEAR(readPixel(*masker->canvas, 5, 5)[0], 76, 3);
}

TEST_F(MixerEffects, TextureMaskerBindsItsSavedChoice) {
  auto names = TextureService::getService()->textureNames();
  ASSERT_GE(names.size(), 2u);
  auto masker = add<TextureMaskShader>(ShaderTypeTextureMask);
  EXPECT_EQ(masker->settings->textureOptions.front(), TextureMaskShader::NoTexture);
  EXPECT_EQ(masker->settings->textureOptions.size(), names.size() + 1);
  EXPECT_FALSE(masker->texture);
  masker->settings->texture->setIntValue(2);
  masker->chooseTexture();
  ASSERT_TRUE(masker->texture);
  EXPECT_EQ(masker->texture->name, names[1]);

  // A saved choice is bound again on load, and also when it is loaded into an existing node.
  auto loaded = std::dynamic_pointer_cast<TextureMaskShader>(
      graph()->shaderForType(ShaderTypeTextureMask, "loaded", masker->serialize()));
  ASSERT_TRUE(loaded->texture);
  EXPECT_EQ(loaded->texture->name, names[1]);
  masker->settings->texture->setIntValue(0);
  masker->chooseTexture();
  masker->settings->load(loaded->serialize());
  shadeOnce(*masker, patternFrame());
  ASSERT_TRUE(masker->texture);
  EXPECT_EQ(masker->texture->name, names[1]);
  // An index outside the options falls back to "No Texture".
  masker->settings->texture->setIntValue(int(names.size()) + 5);
  shadeOnce(*masker, patternFrame());
  EXPECT_FALSE(masker->texture);
  EXPECT_EQ(masker->settings->texture->intValue, 0);
}

TEST_F(MixerEffects, LumaMaskKeepsItsBand) {
  auto luma = add<LumaMaskMakerShader>(ShaderTypeLumaMaskMaker);
  EXPECT_EQ(luma->settings->name, "LumaMaskMaker");
  EXPECT_TRUE(luma->settings->drawInput->boolValue);
  auto input = patternFrame();
  const std::pair<int, int> red{5, 5}, green{60, 5}, blue{5, 28}, white{60, 28};
  // Band 0.5 to 1: green (0.59) and white stay, red (0.30) and blue (0.11) go.
  shadeOnce(*luma, input);
  EXPECT_TRUE(near(readPixel(*luma->canvas, green.first, green.second), Green));
  EXPECT_TRUE(near(readPixel(*luma->canvas, white.first, white.second), White));
  EXPECT_EQ(readPixel(*luma->canvas, red.first, red.second), Clear);
  EXPECT_EQ(readPixel(*luma->canvas, blue.first, blue.second), Clear);
  // Inverted and without the input: the mask of the others, in white.
  luma->settings->invert->setBoolValue(true);
  luma->settings->drawInput->setBoolValue(false);
  shadeOnce(*luma, input);
  EXPECT_TRUE(near(readPixel(*luma->canvas, red.first, red.second), White));
  EXPECT_EQ(readPixel(*luma->canvas, green.first, green.second), Clear);
  // A loaded node keeps its saved "Draw Input".
  auto loaded = std::dynamic_pointer_cast<LumaMaskMakerShader>(
      graph()->shaderForType(ShaderTypeLumaMaskMaker, "loaded", luma->serialize()));
  EXPECT_FALSE(loaded->settings->drawInput->boolValue);
}

TEST_F(MixerEffects, ColorMaskRemovesItsKeyAndShowsTheSideChain) {
  auto key = add<ColorKeyMaskMakerShader>(ShaderTypeColorKeyMaskMaker);
  *key->settings->color->color = {0, 1, 0, 1};
  key->settings->drawMiss->setBoolValue(true);
  key->settings->drawMatch->setBoolValue(false);
  auto input = patternFrame();
  shadeOnce(*key, input);
  EXPECT_EQ(readPixel(*key->canvas, 60, 5), Clear);
  EXPECT_TRUE(near(readPixel(*key->canvas, 5, 5), Red));
  EXPECT_TRUE(near(readPixel(*key->canvas, 60, 28), White));

  // Matches show the end of the chain on the auxiliary output, rendered from this input.
  key->settings->drawMatch->setBoolValue(true);
  auto solid = add<SolidColorShader>(ShaderTypeSolidColor);
  *solid->settings->color->color = {1, 0, 1, 1};
  solid->settings->mix->setValue(1);
  auto after = add(ShaderTypeHSB);
  link(key, solid, auxOutputSlot, 0);
  link(solid, after, 0, 0);
  Shader::beginRenderPass();
  shadeOnce(*key, input);
  EXPECT_TRUE(near(readPixel(*key->canvas, 60, 5), {255, 0, 255, 255}, 4));
  EXPECT_TRUE(near(readPixel(*key->canvas, 5, 5), Red));
}

TEST_F(MixerEffects, MultiMixSharesAndKeepsWeights) {
  auto mix = add<MultiMixShader>(ShaderTypeMultiMix);
  auto input0 = holder(Red);
  link(input0, mix, 0, 0);
  link(holder(Blue), mix, 0, 1);
  EXPECT_EQ(mix->inputCount(), 2);
  // The first shade sends the weights held (0 for a new node), then shares them out.
  shadeOnce(*mix, input0->canvas);
  EXPECT_EQ(readPixel(*mix->canvas, 5, 5), Clear);
  EXPECT_EQ(mix->inputCount(), 3);
  shadeOnce(*mix, input0->canvas);
  EXPECT_TRUE(near(readPixel(*mix->canvas, 5, 5), {128, 0, 128, 255}, 3));

  // Dragging one weight rebalances the others.
  mix->settings->mixBySlot[0]->value = 0.7f;
  mix->rebalanceMix(0);
  EXPECT_FLOAT_EQ(mix->settings->mixBySlot[1]->value, 0.3f);
  shadeOnce(*mix, input0->canvas);
  EXPECT_TRUE(near(readPixel(*mix->canvas, 5, 5), {178, 0, 77, 255}, 3));

  // A slot past 9 from a file is left out; every unit is one OpenGL 3.2 guarantees.
  link(holder(White), mix, 0, 12);
  shadeOnce(*mix, input0->canvas);
  EXPECT_EQ(mix->activeInputs, (std::set<int>{0, 1}));
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  for (int slot = 0; slot < 10; slot++) {
    int unit = uniformInt(*mix, ("tex_" + std::to_string(slot)).c_str());
    EXPECT_LT(unit, 48);
    EXPECT_LT(unit, units);
  }

  // Weights loaded with a node stand.
  auto saved = mix->serialize();
  saved["param"]["Mix 1"]["value"] = 0.2f;
  saved["param"]["Mix 2"]["value"] = 0.8f;
  auto loaded = std::dynamic_pointer_cast<MultiMixShader>(graph()->shaderForType(ShaderTypeMultiMix, "loaded", saved));
  graph()->addShader(loaded);
  link(input0, loaded, 0, 0);
  link(holder(Blue), loaded, 0, 1);
  shadeOnce(*loaded, input0->canvas);
  shadeOnce(*loaded, input0->canvas);
  EXPECT_FLOAT_EQ(loaded->settings->mixBySlot[0]->value, 0.2f);
  EXPECT_FLOAT_EQ(loaded->settings->mixBySlot[1]->value, 0.8f);
  // A third input shares them out again.
  link(holder(Green), loaded, 0, 2);
  shadeOnce(*loaded, input0->canvas);
  EXPECT_NEAR(loaded->settings->mixBySlot[2]->value, 1.0f / 3, 1e-6);
}

TEST_F(MixerEffects, MultiMixSavedWithoutInputsSharesItsWeightsOnceConnected) {
  // Saved before anything was connected: every weight 0 in the file.
  auto unconnected = add<MultiMixShader>(ShaderTypeMultiMix);
  auto saved = unconnected->serialize();
  ASSERT_EQ(saved["param"]["Mix 1"]["value"], 0.0);
  auto loaded = std::dynamic_pointer_cast<MultiMixShader>(graph()->shaderForType(ShaderTypeMultiMix, "loaded", saved));
  graph()->addShader(loaded);
  auto input0 = holder(Red);
  link(input0, loaded, 0, 0);
  link(holder(Blue), loaded, 0, 1);
  shadeOnce(*loaded, input0->canvas);
  shadeOnce(*loaded, input0->canvas);
  EXPECT_FLOAT_EQ(loaded->settings->mixBySlot[0]->value, 0.5f);
  EXPECT_FLOAT_EQ(loaded->settings->mixBySlot[1]->value, 0.5f);
  EXPECT_TRUE(near(readPixel(*loaded->canvas, 5, 5), {128, 0, 128, 255}, 3));
}

TEST_F(MixerEffects, PieSplitFlagsItsConnectedInputs) {
  auto pie = add<PieSplitShader>(ShaderTypePieSplit);
  auto input0 = holder(Red);
  link(input0, pie, 0, 0);
  auto third = link(holder(Blue), pie, 0, 2);
  shadeOnce(*pie, input0->canvas);
  for (int n = 1; n <= 10; n++)
    EXPECT_EQ(uniformInt(*pie, ("tex" + std::to_string(n) + "_active").c_str()), n == 1 || n == 3 ? 1 : 0) << n;
  EXPECT_EQ(pie->inputCount(), 3);
  // Two segments: red on the right of twelve o'clock, blue on the left.
  EXPECT_TRUE(near(readPixel(*pie->canvas, 50, 16), Red));
  EXPECT_TRUE(near(readPixel(*pie->canvas, 14, 16), Blue));
  graph()->removeConnection(third->id);
  shadeOnce(*pie, input0->canvas);
  EXPECT_EQ(uniformInt(*pie, "tex3_active"), 0);
  EXPECT_EQ(pie->inputCount(), 2);
}

TEST_F(MixerEffects, BlendGalleryPicksAMode) {
  auto blend = add<BlendShader>(ShaderTypeBlend);
  shadeOnce(*blend, patternFrame());
  GuiDriver gui;
  auto draw = [&] { blend->drawSettings(); };
  gui.frames(2, draw);
  // Closed at first: no tiles.
  EXPECT_FALSE(childWindow("BlendPreviewScreen2"));
  gui.click(gui.locate(gui.idOf("Blend Previews"), draw), draw);
  gui.frames(2, draw);
  ImGuiWindow *tile = childWindow("BlendPreviewScreen2");
  ASSERT_TRUE(tile);
  gui.click(ImVec2(tile->Pos.x + 10, tile->Pos.y + 10), draw);
  EXPECT_EQ(blend->settings->mode->intValue, 2);
  EXPECT_EQ(blend->settings->mode->value, 2.0f);
}

TEST_F(MixerEffects, ColorSwapPutsAChannelOfInputOneIntoInputZero) {
  auto swap = add<ColorSwapShader>(ShaderTypeColorSwap);
  auto input0 = flatFrame({200, 40, 40, 255});
  link(holder({10, 20, 220, 255}), swap, 0, 1);
  // Input 1's blue into input 0's red, at full and at half strength.
  swap->settings->mainRGB->setIntValue(0);
  swap->settings->auxRGB->setIntValue(2);
  swap->settings->blend->setValue(1);
  shadeOnce(*swap, input0);
  EXPECT_TRUE(near(readPixel(*swap->canvas, 5, 5), {220, 40, 40, 255}));
  swap->settings->blend->setValue(0.5f);
  shadeOnce(*swap, input0);
  EXPECT_TRUE(near(readPixel(*swap->canvas, 5, 5), {210, 40, 40, 255}));
}

// A vertical black line splits input 0 on the left from input 1 on the right.
TEST_F(MixerEffects, FramesSplitTheTwoInputsAtTheirLine) {
  auto input0 = flatFrame(Red);
  const Rgba black = {0, 0, 0, 255};
  struct Probe {
    int x;
    Rgba colour;
  };
  auto expectAcross = [&](Shader &frame, std::vector<Probe> probes, const std::string &what) {
    shadeOnce(frame, input0);
    for (auto &probe : probes)
      EXPECT_TRUE(near(readPixel(*frame.canvas, probe.x, 10), probe.colour)) << what << " at x " << probe.x;
  };

  auto fixed = add<StaticFrameShader>(ShaderTypeStaticFrame);
  link(holder(Blue), fixed, 0, 1);
  // A quarter of the way across, four pixels wide: x 14 to 17.
  fixed->settings->position->setValue(0.25f);
  fixed->settings->lineWidth->setValue(4);
  expectAcross(*fixed, {{5, Red}, {13, Red}, {14, black}, {17, black}, {18, Blue}, {40, Blue}}, "Static Frame");

  // Sliding Frame's line stands at position + speed x time pixels, wrapping over the width.
  auto sliding = add<SlidingFrameShader>(ShaderTypeSlidingFrame);
  link(holder(Blue), sliding, 0, 1);
  TimeService::getService()->time->value = 2.5f;
  sliding->settings->position->setValue(20);
  sliding->settings->lineWidth->setValue(2);
  sliding->settings->speed->setValue(4);
  expectAcross(*sliding, {{10, Red}, {28, Red}, {29, black}, {30, black}, {31, Blue}, {50, Blue}}, "Sliding at 30");
  sliding->settings->speed->setValue(40);
  expectAcross(*sliding, {{50, Red}, {54, Red}, {55, black}, {56, black}, {57, Blue}, {62, Blue}},
               "Sliding at 120, wrapped to 56");
}

TEST_F(MixerEffects, CircleMixShowsInputOneInsideItsCircleOverInputZero) {
  auto circle = add<CircleMixShader>(ShaderTypeCircleMix);
  auto input0 = flatFrame(Red);
  link(holder(Blue), circle, 0, 1);
  circle->settings->radius->setValue(0.3f);
  shadeOnce(*circle, input0);
  // The radius is a share of the height (32): the centre is inside, the corners and the middle of the
  // sides (16 pixels out, half the height) outside.
  EXPECT_TRUE(nearColour(readPixel(*circle->canvas, Width / 2, Height / 2), Blue));
  EXPECT_TRUE(nearColour(readPixel(*circle->canvas, 2, 2), Red));
  EXPECT_TRUE(nearColour(readPixel(*circle->canvas, Width / 2 + 16, Height / 2), Red));
  EXPECT_TRUE(nearColour(readPixel(*circle->canvas, Width / 2 + 6, Height / 2), Blue));
}

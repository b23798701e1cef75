#include "core/ConfigKeys.h"
#include "graph/FeedbackShader.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "shaders/effects/BlendShader.h"
#include "shaders/effects/TripleShader.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/Services.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The three effects that offer the fourteen blend modes share their formulas: each is checked
// against the one table below, worked out from the W3C compositing formulas.
namespace {

using Rgb = std::array<int, 3>;
struct BlendCase {
  int mode;
  Rgb lower, upper, expected;
};

// Two colour pairs in every mode, then the edges: colour dodge of black and under white, burn
// of white and under black, soft light on both sides of the middle and in both of its curves.
// "Mix" is the upper colour here; each effect fades to it by an amount of its own.
const std::vector<BlendCase> Cases = {
      {0, {204, 102, 51}, {77, 153, 230}, {77, 153, 230}},
      {1, {204, 102, 51}, {77, 153, 230}, {62, 61, 46}},
      {2, {204, 102, 51}, {77, 153, 230}, {219, 194, 235}},
      {3, {204, 102, 51}, {77, 153, 230}, {77, 102, 51}},
      {4, {204, 102, 51}, {77, 153, 230}, {204, 153, 230}},
      {5, {204, 102, 51}, {77, 153, 230}, {127, 51, 179}},
      {6, {204, 102, 51}, {77, 153, 230}, {158, 133, 189}},
      {7, {204, 102, 51}, {77, 153, 230}, {184, 122, 92}},
      {8, {204, 102, 51}, {77, 153, 230}, {123, 133, 215}},
      {9, {204, 102, 51}, {77, 153, 230}, {188, 114, 102}},
      {10, {204, 102, 51}, {77, 153, 230}, {255, 255, 255}},
      {11, {204, 102, 51}, {77, 153, 230}, {255, 255, 255}},
      {12, {204, 102, 51}, {77, 153, 230}, {86, 0, 29}},
      {13, {204, 102, 51}, {77, 153, 230}, {26, 0, 26}},
      {0, {153, 77, 204}, {102, 179, 51}, {102, 179, 51}},
      {1, {153, 77, 204}, {102, 179, 51}, {61, 54, 41}},
      {2, {153, 77, 204}, {102, 179, 51}, {194, 202, 214}},
      {3, {153, 77, 204}, {102, 179, 51}, {102, 77, 51}},
      {4, {153, 77, 204}, {102, 179, 51}, {153, 179, 204}},
      {5, {153, 77, 204}, {102, 179, 51}, {51, 102, 153}},
      {6, {153, 77, 204}, {102, 179, 51}, {133, 148, 173}},
      {7, {153, 77, 204}, {102, 179, 51}, {133, 108, 173}},
      {8, {153, 77, 204}, {102, 179, 51}, {122, 149, 82}},
      {9, {153, 77, 204}, {102, 179, 51}, {141, 102, 180}},
      {10, {153, 77, 204}, {102, 179, 51}, {255, 255, 255}},
      {11, {153, 77, 204}, {102, 179, 51}, {255, 255, 255}},
      {12, {153, 77, 204}, {102, 179, 51}, {0, 1, 0}},
      {13, {153, 77, 204}, {102, 179, 51}, {0, 1, 0}},
      {10, {60, 30, 100}, {100, 150, 40}, {99, 73, 119}},
      {12, {200, 180, 220}, {150, 200, 100}, {162, 159, 166}},
      {10, {0, 100, 50}, {255, 255, 128}, {0, 255, 100}},
      {12, {255, 100, 200}, {0, 0, 128}, {255, 0, 145}},
      {9, {40, 200, 100}, {200, 200, 60}, {74, 215, 68}},
      {9, {100, 30, 230}, {60, 128, 255}, {68, 30, 242}},
};

Rgba opaque(Rgb colour) { return {colour[0], colour[1], colour[2], 255}; }

// Halfway from the lower colour to the upper one: "Mix" at half strength.
Rgba halfway(const BlendCase &c) {
  Rgba mixed = opaque(c.lower);
  for (int i = 0; i < 3; i++) mixed[size_t(i)] = (c.lower[size_t(i)] + c.expected[size_t(i)] + 1) / 2;
  return mixed;
}

std::string describe(const BlendCase &c) {
  return ConfigKeys::BlendModeNames[size_t(c.mode)] + " of " + std::to_string(c.upper[0]) + "," +
         std::to_string(c.upper[1]) + "," + std::to_string(c.upper[2]) + " over " + std::to_string(c.lower[0]) + "," +
         std::to_string(c.lower[1]) + "," + std::to_string(c.lower[2]);
}
} // namespace

class BlendModes : public GraphGLTest {
protected:
  template <class T> std::shared_ptr<T> add(ShaderType type) {
    return std::dynamic_pointer_cast<T>(graph()->makeShader(type));
  }
  std::shared_ptr<FlatSource> addFlatSource(const std::string &id) {
    auto source = std::make_shared<FlatSource>(id);
    VideoSourceService::getService()->addVideoSource(source, id, 0);
    return source;
  }
};

TEST_F(BlendModes, BlendFeedbackAndTripleFollowTheOneTable) {
  ASSERT_EQ(ConfigKeys::BlendModeNames.size(), 14u);
  {
    // Feedback: its input below, the delayed frame of input 1's source above, mixed in fully
    // ("Mix" at half).
    auto lower = addFlatSource("lower");
    auto upper = addFlatSource("upper");
    auto feedback = add<FeedbackShader>(ShaderTypeFeedback);
    link(lower, feedback);
    link(upper, feedback, 0, 1);
    feedback->settings->feedbackAlpha->setValue(1);
    for (const BlendCase &c : Cases) {
      if (lower->colour != opaque(c.lower) || upper->colour != opaque(c.upper)) {
        lower->colour = opaque(c.lower);
        upper->colour = opaque(c.upper);
        // The ring fills with the new upper colour.
        for (int i = 0; i < 31; i++) renderFrame();
        ASSERT_EQ(feedback->feedbackSource, rings()->feedbackSourceForId("upper")) << "input 1 overrides Source";
      }
      feedback->settings->blendMode->setValue(float(c.mode));
      feedback->settings->feedbackMix->setValue(c.mode == 0 ? 0.5f : 1.0f);
      renderFrame();
      Rgba expected = c.mode == 0 ? halfway(c) : opaque(c.expected);
      EXPECT_TRUE(near(readPixel(*feedback->canvas, 5, 5), expected, 3)) << "Feedback: " << describe(c);
    }
  }
  graph()->clear();

  // Blend: input 1 over input 0, or input 0 over input 1 when flipped. "Mix" at its default amount.
  auto blend = add<BlendShader>(ShaderTypeBlend);
  auto layer = add<Shader>(ShaderTypeHSB);  // only holds a picture on its canvas
  layer->canvas->allocate(Width, Height, GL_RGBA);
  link(layer, blend, 0, 1);
  for (const BlendCase &c : Cases) {
    blend->settings->mode->setValue(float(c.mode));
    Rgba expected = c.mode == 0 ? halfway(c) : opaque(c.expected);
    for (bool flip : {false, true}) {
      blend->settings->flip->setBoolValue(flip);
      fillFrame(*layer->canvas, opaque(flip ? c.lower : c.upper));
      shadeOnce(*blend, flatFrame(opaque(flip ? c.upper : c.lower)));
      EXPECT_TRUE(near(readPixel(*blend->canvas, 3, 3), expected, 3))
          << "Blend" << (flip ? " flipped: " : ": ") << describe(c);
    }
  }

  // Triple: the left copy over the centre one, moved by half the width: at a quarter of the
  // width the picture's right half lies over its left half. Its "Mix" is always half.
  auto triple = add<TripleShader>(ShaderTypeTriple);
  auto &s = *triple->settings;
  s.scale->setValue(1);
  s.xShift->setValue(0.5f);
  s.yShift->setValue(0);
  s.drawOriginal->setBoolValue(false);
  s.drawCenter->setBoolValue(true);
  s.drawLeft->setBoolValue(true);
  s.drawRight->setBoolValue(false);
  for (const BlendCase &c : Cases) {
    s.blendMode->setIntValue(c.mode);
    auto picture = flatFrame(opaque(c.lower));
    picture->begin();
    ofSetColor(c.upper[0], c.upper[1], c.upper[2]);
    ofDrawRectangle(Width / 2, 0, Width / 2, Height);
    ofSetColor(255);
    picture->end();
    shadeOnce(*triple, picture);
    Rgba expected = c.mode == 0 ? halfway(c) : opaque(c.expected);
    EXPECT_TRUE(near(readPixel(*triple->canvas, Width / 4, Height / 2), expected, 3)) << "Triple: " << describe(c);
  }
}

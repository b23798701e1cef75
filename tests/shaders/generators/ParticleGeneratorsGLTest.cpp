/*
 * Renders particle generators and checks the pixels, uniforms and saved values that come out.
 * Space Rings and Bubbles are compared with plain fragment shaders written out here, which work
 * through each particle or layer directly and are fed the same time and parameters. Other tests
 * set parameters, render so that the program receives them, then read its uniforms back. Time and
 * the selected audio source live in shared services, so tests set the time they depend on before
 * rendering, and the audio test puts the source back. A reload under the same id first unregisters
 * the old generator's parameters.
 */
#include "audio/AudioSourceService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofPixels.h"
#include "ofShader.h"
#include "ofUtils.h"
#include "params/Settings.h"
#include "params/TimeService.h"
#include "shaders/generators/ColorWheelShader.h"
#include "shaders/generators/ColoredDropsShader.h"
#include "shaders/generators/FloatingSparksShader.h"
#include "shaders/generators/FullHouseShader.h"
#include "shaders/generators/SpaceRingsShader.h"
#include "shaders/generators/WelcomeRingsShader.h"
#include "sources/ShaderSource.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"
#include "support/HeldAudioSource.h"
#include "support/ShaderChecks.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {
// Space Rings the plain way: every particle on its own, its ring's angles by sines and cosines.
const char *PlainSpaceRings = R"(#version 150
uniform float time;
uniform vec2 dimensions;
uniform float particleSize;
uniform float ringCount;
uniform float colorVariation;
in vec2 texCoord;
out vec4 outputColor;
const float TAU = 6.28318;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
vec3 palette(float t) { return 0.5 + 0.5 * cos(TAU * (t + vec3(0.0, 0.33, 0.67))); }
void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0);
  vec3 color = vec3(0.01, 0.01, 0.03) + vec3(step(0.996, hash(floor(texCoord * dimensions / 2.0))) * 0.8);
  color += vec3(0.15, 0.05, 0.25) * exp(-length(p) * 3.0) * 0.5;
  float size = particleSize * 0.25;
  for (int i = 0; i < 10; i++) {
    float fi = float(i);
    float fade = clamp(clamp(ringCount, 1.0, 10.0) - fi, 0.0, 1.0);
    float radius = 0.12 + 0.045 * fi, tilt = 1.1 + 0.25 * sin(fi * 1.7), spin = fi * 0.8 + time * 0.05;
    float speed = (0.6 - 0.04 * fi) * (i % 2 == 0 ? 1.0 : -0.8);
    vec2 u = radius * vec2(cos(spin), sin(spin)), v = radius * cos(tilt) * vec2(-sin(spin), cos(spin));
    vec3 ringColor = palette(0.6 + fi / 10.0 * colorVariation + time * 0.02);
    for (int j = 0; j < 28; j++) {
      float a = time * speed + float(j) * TAU / 28.0;
      float q = 1.0 + sin(a) * radius * sin(tilt) * 1.5;
      vec2 screen = (cos(a) * u + sin(a) * v) / q;
      float s = size / q;
      float glow = s * s / 4.0 / q / (dot(p - screen, p - screen) + s * s / 20.0);
      vec3 tint = mix(ringColor, palette(float(j) / 28.0 + fi * 0.3), colorVariation * 0.5);
      color += fade * tint * glow;
    }
  }
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}
)";

// Bubbles the plain way: every layer far to near, every cell's bubble tested and shaded.
const char *PlainBubbles = R"(#version 150
uniform float time;
uniform vec2 dimensions;
uniform float maxIterations;
uniform float nearPlane;
uniform float bubbleSpeed;
uniform float bubbleSize;
in vec2 texCoord;
out vec4 outputColor;
vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}
vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.55, 0.65, 0.75))); }
void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0);
  p.y = -p.y;
  vec3 color = mix(vec3(0.0, 0.02, 0.06), vec3(0.0, 0.12, 0.2), p.y + 0.5);
  float layers = clamp(maxIterations, 1.0, 24.0);
  for (int i = int(ceil(layers)) - 1; i >= 0; i--) {
    float fi = float(i), depth = nearPlane + fi * 0.8;
    vec2 q = p * depth * 1.5 - vec2(-fi * 0.37, time * bubbleSpeed * 2.0 / sqrt(depth));
    vec2 r = hash2(floor(q) + fi * 11.0);
    float radius = bubbleSize * (0.18 + 0.14 * r.y);
    vec2 centre = (r - 0.5) * max(0.88 - 2.0 * radius, 0.0) + vec2(0.06 * sin(time + r.y * 6.0), 0.0);
    vec2 off = (fract(q) - 0.5 - centre) / radius;
    float d = length(off), shell = pow(d, 6.0), fade = clamp(layers - fi, 0.0, 1.0) * exp(-fi * 0.125);
    if (r.x > 0.6 || d > 1.0) continue;
    float alpha = clamp((0.25 + 0.75 * shell) * fade, 0.0, 1.0);
    color = mix(color, palette(r.x + fi * 0.05) * 0.75 * (0.4 + shell), alpha) +
            vec3(exp(-dot(off - vec2(-0.35, 0.35), off - vec2(-0.35, 0.35)) * 30.0)) * fade;
  }
  outputColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

} // namespace

class ParticleGenerators : public GraphGLTest {};

// Draws each case twice, once by the generator and once by PlainSpaceRings, and compares the two
// pictures. The time and the three parameters must be given to both sides, because the generator
// reads them from the service and its settings while the plain program has only its uniforms.
TEST_F(ParticleGenerators, SpaceRingsPaintsEachParticleAsAloneWouldAtAnyTime) {
  ofShader plain;
  ASSERT_TRUE(plain.setupShaderFromSource(ofGetStandardVertexShaderSource(), PlainSpaceRings));
  auto rings = makeGenerator(ShaderTypeSpaceRings);
  // The count of 3.6 tests a ring that is partly there: rings 0 to 2 have fade 1, ring 3 has
  // clamp(3.6 - 3) = 0.6, and ring 4 onwards has 0. The count of 10 shows every ring the plain
  // loop has, and the late times let the angles grow through many turns.
  struct Case {
    float time, size, count, variation;
  } cases[] = {{0.0f, 0.03f, 5, 0.5f}, {3.0f, 0.1f, 10, 1.0f}, {17.3f, 0.05f, 3.6f, 0.0f}, {200.0f, 0.03f, 7, 0.8f}};
  for (auto &c : cases) {
    TimeService::getService()->time->setValue(c.time);
    setParameter(*rings->settings, "Particle Size", c.size);
    setParameter(*rings->settings, "Ring Count", c.count);
    setParameter(*rings->settings, "Color Variation", c.variation);
    // The input is cleared to transparent black because the plain shader has no input of its own
    // to match.
    auto input = frameOf(320, 180);
    fillFrame(*input, {0, 0, 0, 0});
    ofPixels shaded = renderGenerator(*rings, input, frameOf(320, 180));
    ofPixels expected = drawPlain(plain, 320, 180, [&] {
      plain.setUniform1f("time", c.time);
      plain.setUniform1f("particleSize", c.size);
      plain.setUniform1f("ringCount", c.count);
      plain.setUniform1f("colorVariation", c.variation);
    });
    // The first value is the worst difference found, so not even one pixel may be further off than
    // 2. That leaves room for rounding between two ways of computing the same angles, but not for
    // a missing particle.
    EXPECT_LE(difference(expected, shaded, 2).first, 2) << "at time " << c.time;
  }
}

// Unlike the rings, this comparison counts the pixels that are off instead of bounding the worst
// one, since a pixel on a cell's edge may land in a different cell and so take a wholly different
// colour.
TEST_F(ParticleGenerators, BubblesShadesEveryBubbleThatCoversAPixelInAnyFrame) {
  // The bubbles a pixel may see are looked up among the cells in view, found once a frame: in
  // frames wide and tall, over many layers and few, near and far, the picture is the plain one's
  // but for pixels on a cell's edge, whose layer's depth the two work out in different last bits.
  ofShader plain;
  ASSERT_TRUE(plain.setupShaderFromSource(ofGetStandardVertexShaderSource(), PlainBubbles));
  auto bubbles = makeGenerator(ShaderTypeBubbles);
  // The 4.5 layers test a partial one: the plain loop starts at ceil(4.5) - 1 = 4, whose fade is
  // 0.5 * exp(-0.5), about 0.3, at depth 2 + 4 * 0.8 = 5.2. The cases with 24 layers reach the
  // upper clamp, and the 400x60 and 90x240 frames stretch the view across many cells in one
  // direction.
  struct Case {
    int width, height;
    float time, layers, near, size, speed;
  } cases[] = {{320, 180, 0.0f, 12, 4, 0.475f, 0.25f},   {320, 180, 17.3f, 24, 1, 1.0f, 1.0f},
               {400, 60, 200.0f, 24, 8, 0.3f, 0.6f},     {90, 240, 60.0f, 4.5f, 2, 0.1f, 0.1f},
               {320, 180, 1234.5f, 7, 4, 0.8f, 0.25f}};
  for (auto &c : cases) {
    TimeService::getService()->time->setValue(c.time);
    setParameter(*bubbles->settings, "Max Iterations", c.layers);
    setParameter(*bubbles->settings, "Near Plane", c.near);
    setParameter(*bubbles->settings, "Bubble Size", c.size);
    setParameter(*bubbles->settings, "Bubble Speed", c.speed);
    // Input, canvas and plain picture share one size per case, because the picture depends on the
    // frame's aspect ratio and the comparison goes pixel by pixel.
    auto input = frameOf(c.width, c.height);
    fillFrame(*input, {0, 0, 0, 0});
    ofPixels shaded = renderGenerator(*bubbles, input, frameOf(c.width, c.height));
    ofPixels expected = drawPlain(plain, c.width, c.height, [&] {
      plain.setUniform1f("time", c.time);
      plain.setUniform1f("maxIterations", c.layers);
      plain.setUniform1f("nearPlane", c.near);
      plain.setUniform1f("bubbleSpeed", c.speed);
      plain.setUniform1f("bubbleSize", c.size);
    });
    // Only the count of those over the threshold of 3 decides the result; the worst difference
    // goes into the failure message.
    auto [worst, over] = difference(expected, shaded, 3);
    // The allowance grows with the picture, one in a thousand of its size rounded down, so a small
    // frame is not judged more loosely than a large one.
    EXPECT_LE(over, int(expected.size() / 1000)) << c.width << "x" << c.height << " at time " << c.time << ": up to " << worst;
  }
}

TEST_F(ParticleGenerators, FullHouseTrailsTakeOneHueEachAndAStepPerWholeLength) {
  // The hues divide 255 evenly and drop the fraction: trail 1 of 10 gives 25.5, so 25, and trail 9
  // gives 229.5, so 229. The last trail stays short of 255, where the hue would come round to the
  // first one again.
  const int hues[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
  for (int i = 0; i < 10; i++) EXPECT_EQ(FullHouseShader::trailHue(i, 10), hues[i]) << i;
  // A started step counts as a whole one, so 10.5 gives 11 and 0.2 gives 1, while an exact 10.0
  // stays at 10. Zero and negative lengths give 0, which keeps a drawing loop from running.
  struct Steps {
    float length;
    int count;
  } steps[] = {{10.5f, 11}, {10.0f, 10}, {0.2f, 1}, {0.0f, 0}, {-3.0f, 0}};
  for (auto &s : steps) EXPECT_EQ(FullHouseShader::stepCount(s.length), s.count) << s.length;
}

TEST_F(ParticleGenerators, FullHouseDrawsItsTrailsAndNeverReadsPastItsSeeds) {
  auto house = std::static_pointer_cast<FullHouseShader>(makeGenerator(ShaderTypeFullHouse));
  // This has to stop the test on failure, since seeds[0] is read below and the later counts build
  // on 100.
  ASSERT_EQ(house->seeds.size(), 100u);
  // One trail of one circle, standing still: a disc of radius 12 in hue 0 where the noise puts it.
  house->settings->count->setValue(1);
  house->settings->length->setValue(1);
  // With speed 0 the second noise coordinate stays 0, so the position can be worked out here from
  // the seed alone.
  house->settings->speed->setValue(0);
  auto seed = house->seeds[0];
  // Noise from 0 to 1 maps to 450 either side of the centre of a 1000 pixel canvas: 0.5 lands on
  // 500, and the extremes on 50 and 950. The disc and the probe 15 pixels to its right therefore
  // stay inside the picture.
  int x = 500 + int(ofMap(ofNoise(seed.x, 0), 0, 1, -450, 450));
  int y = 500 + int(ofMap(ofNoise(seed.y, 0), 0, 1, -450, 450));
  ofPixels one = render(*house, 1000, 1000);
  EXPECT_TRUE(near(at(one, x, y), {255, 105, 105, 255}, 3)) << x << "," << y;
  // 15 pixels from the centre is past the radius of 12 with room for a soft edge, so the
  // background must show.
  EXPECT_EQ(at(one, x + 15, y), (Rgba{0, 0, 0, 255}));

  // No trails leave the canvas as the caller cleared it.
  house->settings->count->setValue(0);
  EXPECT_TRUE(flat(render(*house)));

  // A count above the seeds (a saved value past the maximum) draws every seed's trail, no more.
  house->settings->count->setValue(1000);
  // The count setting still holds 1000; trailCount() limits it to the seeds there are, which is
  // what keeps the drawing inside the vector.
  EXPECT_EQ(house->trailCount(), 100);
  EXPECT_FALSE(flat(render(*house)));
  // A second setup() adds 100 seeds to those already there, and the limit must follow the new
  // size: 1000 now comes down to 200.
  house->setup();
  EXPECT_EQ(house->seeds.size(), 200u);
  EXPECT_EQ(house->trailCount(), 200);
}

// Sets one parameter by its label, renders, and reads the uniform from the linked program, so
// label, setting and uniform name are checked as one chain. Red shows a value changed on the way,
// 2.0 arriving as 1.4, while Green's 2.0 arrives as it is. Ring Count and Max Iterations must keep
// their fractions, which fade the last ring or layer.
TEST_F(ParticleGenerators, ParametersReachTheProgramsAsTheyRead) {
  struct Case {
    ShaderType type;
    std::string label;
    float value;
    std::string uniform;
    float expected;
  } cases[] = {
      {ShaderTypeFloatingSparks, "Red", 2.0f, "redMultiplier", 1.4f},
      {ShaderTypeFloatingSparks, "Green", 2.0f, "greenMultiplier", 2.0f},
      {ShaderTypeFloatingSparks, "Shader Value", 0.25f, "shaderValue", 0.25f},
      {ShaderTypeSpaceRings, "Ring Count", 3.7f, "ringCount", 3.7f},
      {ShaderTypeBubbles, "Max Iterations", 7.5f, "maxIterations", 7.5f},
  };
  for (auto &c : cases) {
    auto shader = makeGenerator(c.type);
    // A label that matches no parameter sets nothing and raises no error here; the uniform would
    // then keep its default and fail the check below.
    for (auto &parameter : shader->settings->parameters)
      if (parameter->name == c.label) parameter->setValue(c.value);
    // The program holds only what was last sent to it, so a render must come between setting the
    // parameter and reading the uniform.
    render(*shader, 64, 36);
    EXPECT_FLOAT_EQ(uniformFloats(program(*shader), c.uniform)[0], c.expected) << shaderTypeName(c.type) << " " << c.label;
  }

  // Bubbles' layers: how far each one's cells have risen by now, slower the deeper the layer,
  // each 0.8 deeper than the last from the near plane.
  TimeService::getService()->time->setValue(3.0f);
  auto bubbles = makeGenerator(ShaderTypeBubbles);
  setParameter(*bubbles->settings, "Near Plane", 2.0f);
  setParameter(*bubbles->settings, "Bubble Speed", 0.5f);
  render(*bubbles, 64, 36);
  EXPECT_FLOAT_EQ(uniformFloats(program(*bubbles), "nearPlane")[0], 2.0f);
  auto rises = uniformFloats(program(*bubbles), "layerRise", 24);
  // PlainBubbles moves a layer by time * speed * 2 / sqrt(depth), and a speed of 0.5 makes speed *
  // 2 equal 1, so only time and depth remain. Layer 0 gives 3 / sqrt(2.0), about 2.12, and layer
  // 23 gives 3 / sqrt(20.4), about 0.66.
  for (int i : {0, 1, 23}) EXPECT_FLOAT_EQ(rises[i], 3.0f / std::sqrt(2.0f + 0.8f * i)) << i;

  // Speed scales the clock of Colored Drops and ColorWheel.
  TimeService::getService()->time->setValue(3.0f);
  // The program receives the product and not the two factors: time 3.0 at speed 0.5 must arrive as
  // 1.5.
  for (ShaderType type : {ShaderTypeColoredDrops, ShaderTypeColorWheel}) {
    auto shader = makeGenerator(type);
    for (auto &parameter : shader->settings->parameters)
      if (parameter->name == "Speed") parameter->setValue(0.5f);
    render(*shader, 64, 36);
    EXPECT_FLOAT_EQ(uniformFloats(program(*shader), "time")[0], 1.5f) << shaderTypeName(type);
  }
}

// The palette is used while the generator lives but is left out of what it saves, so 5 reaches the
// program and yet a reload starts at 0. The cycles are set beside it to show that the rest of the
// save does come back.
TEST_F(ParticleGenerators, GlowingRingsForgetsItsPaletteAcrossASave) {
  auto rings = std::static_pointer_cast<WelcomeRingsShader>(makeGenerator(ShaderTypeWelcomeRings, "rings"));
  EXPECT_EQ(rings->settings->audioReactiveParameter, rings->settings->cycles);
  rings->settings->palette->setValue(5);
  rings->settings->cycles->setValue(6);
  render(*rings, 64, 36);
  EXPECT_EQ(uniformInt(program(*rings), "palette"), 5);
  nlohmann::json saved = rings->serialize();
  EXPECT_FALSE(saved["param"].contains("Palette"));
  // The reloaded generator takes the same id, so the old one's parameters are unregistered first.
  rings->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<WelcomeRingsShader>(makeGenerator(ShaderTypeWelcomeRings, "rings", saved));
  EXPECT_EQ(loaded->settings->palette->intValue, 0);
  EXPECT_FLOAT_EQ(loaded->settings->cycles->value, 6);
}

TEST_F(ParticleGenerators, ColoredDropsSendsItsSavedColours) {
  // Reads a colour straight from the program. The buffer holds three floats and glGetUniformfv
  // writes as many as the uniform has components, so this suits a vec3 and not a vec4.
  auto colorOf = [](Shader &shader, const char *name) {
    GLfloat rgb[3];
    glGetUniformfv(program(shader), glGetUniformLocation(program(shader), name), rgb);
    return std::vector<float>(rgb, rgb + 3);
  };
  auto drops = makeGenerator(ShaderTypeColoredDrops, "drops");
  render(*drops, 64, 36);
  EXPECT_EQ(colorOf(*drops, "color1"), (std::vector<float>{0.6f, 0.0f, 1.0f}));
  EXPECT_EQ(colorOf(*drops, "color2"), (std::vector<float>{0.0f, 0.0f, 1.0f}));
  nlohmann::json saved = drops->serialize();
  // update() merges into the saved entry, so the four channels change and anything else stored for
  // the colour stays. The values are exact in binary, which lets the comparison below use plain
  // equality.
  saved["param"]["Color 1"].update({{"r", 0.25}, {"g", 0.5}, {"b", 0.75}, {"a", 1.0}});
  saved["param"]["Color 2"].update({{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}});
  drops->settings->unregisterParameters();
  auto loaded = makeGenerator(ShaderTypeColoredDrops, "drops", saved);
  render(*loaded, 64, 36);
  EXPECT_EQ(colorOf(*loaded, "color1"), (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(colorOf(*loaded, "color2"), (std::vector<float>{1.0f, 0.0f, 0.0f}));
}

TEST_F(ParticleGenerators, ColorWheelFallsBackToOnesWithoutAnAnalysingSource) {
  auto service = AudioSourceService::getService();
  // The service is shared, so the selection is kept here and put back at the end. The loop uses
  // only EXPECT checks, which do not leave the test early, so a failed case still reaches that
  // line.
  auto kept = service->selectedAudioSource;
  auto source = std::make_shared<HeldAudioSource>();
  auto wheel = std::static_pointer_cast<ColorWheelShader>(makeGenerator(ShaderTypeColorWheel));
  wheel->settings->amount->setValue(2.5f);
  const std::vector<float> ones(256, 1.0f);
  std::vector<float> spectrum(256);
  // Steps of 1/256 are exact floats and end at 255/256, so the spectrum can be compared with ==
  // and can't be mistaken for the ones.
  for (size_t i = 0; i < 256; i++) spectrum[i] = float(i) / 256.0f;

  // The spectrum is heard only with a selected source, an analysed spectrum and the audio switch
  // on together; the first three cases each lack one of these. The last shows that a switch value
  // of 0.5 counts as on.
  struct Case {
    const char *what;
    bool selected;
    bool analysed;
    float enable;
    bool heard;
  } cases[] = {{"no source", false, false, 1, false},
               {"not analysed yet", true, false, 1, false},
               {"audio off", true, true, 0, false},
               {"analysing, default flag", true, true, 0.5f, true}};
  for (auto &c : cases) {
    service->selectedAudioSource = c.selected ? source : nullptr;
    // An empty spectrum stands for a source that is selected but has no analysis to offer yet.
    source->analysis.spectrum = c.analysed ? spectrum : std::vector<float>();
    wheel->settings->enableAudio->setValue(c.enable);
    render(*wheel, 64, 36);
    EXPECT_EQ(uniformFloats(program(*wheel), "audio", 256), c.heard ? spectrum : ones) << c.what;
    // The amount falls back along with the spectrum: the setting stays at 2.5, but 1.0 is sent
    // whenever the ones are.
    EXPECT_FLOAT_EQ(uniformFloats(program(*wheel), "amount")[0], c.heard ? 2.5f : 1.0f) << c.what;
  }
  service->selectedAudioSource = kept;
}

TEST_F(ParticleGenerators, GeneratorSourcesOfTheParticlesCategoryMakeTheirGenerators) {
  // The source codes are written as numbers, so giving a generator another code fails here even if
  // the rest of the code still agrees with itself.
  const std::map<ShaderSourceType, ShaderType> codes = {
      {32, ShaderTypeFullHouse},  {41, ShaderTypeWelcomeRings}, {47, ShaderTypeFloatingSparks},
      {50, ShaderTypeSpaceRings}, {55, ShaderTypeColorWheel},   {63, ShaderTypeColoredDrops},
      {78, ShaderTypeElectricEels}, {79, ShaderTypeBubbles}};
  for (auto &[code, type] : codes) {
    ShaderSource source("source", code);
    // Stops the test when a code makes no shader, because the next line reads through the pointer.
    ASSERT_TRUE(source.shader) << code;
    EXPECT_EQ(source.shader->type(), type) << code;
    EXPECT_STREQ(shaderSourceRow(code).category, "Particles");
    source.teardown();
  }
}

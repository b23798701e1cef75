/*
 * Draws the vertex generator and a plain GLSL program from the same input, time and settings, then
 * compares the two pictures. The plain program is the reference: it works out the whole net at
 * each pixel, with no choice of drawing path. For each row of a table the test builds a new
 * generator, applies the row's settings and renders it, then hands the values read back from those
 * settings to the plain program as uniforms. It also checks which path the generator took, since a
 * matching picture alone would not show that.
 */
#include "ofPixels.h"
#include "ofShader.h"
#include "params/TimeService.h"
#include "shaders/generators/VertexShader.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>
#include <array>
#include <map>
#include <string>

namespace {
// Vertex the plain way, in one pass: every pixel works out the nine points of its cell in each
// layer and sums the layers itself.
const char *PlainVertex = R"(#version 150
// Layers of a drifting net: points wander in their cells and are joined to their neighbours by
// lines that glow brighter the shorter they are; where points meet, they sparkle. Layers nearer
// the eye are larger and fade in as the net flies towards the viewer.
uniform sampler2D tex;
uniform vec3 color;
uniform float time;
uniform vec2 dimensions;
uniform float layerCount;
uniform float netSpeed;
uniform float sparkleIntensity;
uniform float lineThickness;
uniform float netRotation;
uniform float glowStrength;
uniform int colorMode;
uniform float pulseFrequency;
uniform float netScale;
uniform float edgeFade;
in vec2 texCoord;
out vec4 outputColor;

// Two random numbers per cell, without trigonometry (cheap on software renderers), from the
// fractions of the cell's x times 0.1031 and 0.0973 and its y times 0.1030: a column of cells
// shares the first two, a row the third.
vec2 hash2(float qx, float qy, float qz) {
  vec3 q = vec3(qx, qy, qz);
  q += dot(q, q.yzx + 33.33);
  return fract((q.xx + q.yz) * q.zy);
}

// sin to within 1e-6 for much less than the built-in costs a software renderer: whole turns
// are taken off in two parts (the first exact in floats, so large angles keep their precision),
// the rest is folded onto a quarter turn and a polynomial does the rest.
vec2 sine(vec2 x) {
  vec2 turns = floor(x * 0.15915494);
  vec2 r = (x - turns * 6.28125) - turns * 0.0019353072;
  vec2 y = 1.0 - 4.0 * abs(fract(r * 0.15915494 + 0.25) - 0.5);
  vec2 y2 = y * y;
  return y * (1.5707910 + y2 * (-0.6458928 + y2 * (0.0794343 + y2 * -0.0043330)));
}

// The point of a cell, from the cell's two random numbers. Its wobble angle is summed in turns
// (tTurns is t / 2 pi, once a layer; 0.99998642 is 6.2831 / 2 pi): a large angle is as precise
// as it was in radians, and needs only a fraction and a fold onto [-1, 1] before the polynomial
// of sine() above, which here carries the 0.4.
vec2 point(vec2 cell, vec2 random, float tTurns) {
  vec2 speed = 0.5 + 0.5 * fract(random.yx * 6.2831);
  vec2 y = 1.0 - abs(fract(random * 0.99998642 + (tTurns * speed + 0.25)) * 4.0 - 2.0);
  vec2 y2 = y * y;
  return cell + 0.5 + y * (0.6283164 + y2 * (-0.25835712 + y2 * (0.03177372 + y2 * -0.0017332)));
}

// smoothstep from edge0 to edge0 + 1 / rate, with the rate worked out once (a division per call
// costs a software renderer far more than a product).
float ramp(float edge0, float rate, float x) {
  float k = clamp((x - edge0) * rate, 0.0, 1.0);
  return k * k * (3.0 - 2.0 * k);
}

float net(vec2 p, float tTurns, float width2, float widthRate, float sparkles[9]) {
  vec2 cell = floor(p);
  // The points of the cell and its eight neighbours, each worked out once.
  vec2 points[9];
  vec3 xs = cell.x + vec3(-1.0, 0.0, 1.0), ys = cell.y + vec3(-1.0, 0.0, 1.0);
  vec3 qx = fract(xs * 0.1031), qz = fract(xs * 0.0973), qy = fract(ys * 0.1030);
  for (int i = 0; i < 9; i++) {
    int column = i % 3, row = i / 3;
    vec2 here = vec2(xs[column], ys[row]);
    points[i] = point(here, hash2(qx[column], qy[row], qz[column]), tTurns);
  }
  vec2 centre = points[4];
  vec2 pa = p - centre;
  float light = 0.0;
  for (int i = 0; i < 9; i++) {
    // Links: short ones glow, long ones fade out (squared distances throughout: no square roots).
    // The cell's own point has no link to itself.
    vec2 ba = points[i] - centre;
    float length2 = dot(ba, ba);
    if (i != 4) {
      vec2 off = pa - ba * clamp(dot(pa, ba) / length2, 0.0, 1.0);
      light += ramp(width2 * 4.0, widthRate, dot(off, off)) * ramp(1.5625, -1.0, length2);
    }
    // Sparkles: a glow around each point that pulses.
    vec2 d = p - points[i];
    light += sparkles[i] / dot(d, d);
  }
  return light;
}

// 0.5 + 0.5 cos(2 pi (h + (0, 0.33, 0.67))), the cosines by the sine above.
vec3 hue(float h) {
  vec3 a = 6.2831 * (h + vec3(0.0, 0.33, 0.67)) + 1.5707963;
  return 0.5 + 0.5 * vec3(sine(a.xy), sine(a.zz).x);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float c = cos(netRotation + time * netSpeed * 0.5), s = sin(netRotation + time * netSpeed * 0.5);
  vec2 p = mat2(c, -s, s, c) * uv;
  // Black (a new node's colour) stands for the net's own cyan.
  vec3 base = dot(color, color) < 0.0001 ? vec3(0.25, 0.7, 1.0) : color;

  vec3 result = vec3(0.0);
  int layers = int(clamp(layerCount, 1.0, 12.0));
  float t = time * netSpeed * 10.0;
  float width2 = 0.000144 * lineThickness * lineThickness;
  float widthRate = 1.0 / (width2 * 0.25 - width2 * 4.0);
  // Each point's sparkle pulses in time alone: the same for every pixel and layer.
  float sparkles[9];
  for (int i = 0; i < 9; i++) {
    float pulse = abs(fract(t * pulseFrequency * 0.6 + float(i) * 0.37) - 0.5) * 2.0;
    sparkles[i] = sparkleIntensity * pulse * 0.0003;
  }
  for (int i = 0; i < 12; i++) {
    if (i >= layers) break;
    // Each layer flies from far to near over its own cycle.
    float depth = fract(float(i) / float(layers) + time * netSpeed);
    float size = mix(12.0, 1.5, depth) / max(netScale, 0.1);
    float fadeInOut = smoothstep(0.0, 0.4, depth) * smoothstep(1.0, 0.85, depth);
    if (fadeInOut < 0.01) continue;
    float light = net(p * size + float(i) * 23.1, t * 0.15915494, width2, widthRate, sparkles);
    vec3 tint = colorMode == 0   ? hue(float(i) * 0.13 + time * 0.05)
                : colorMode == 1 ? base
                                 : mix(base, vec3(1.0) - base * 0.7, depth);
    result += tint * light * fadeInOut * glowStrength * 0.35;
  }
  // Darken towards the edges.
  result *= 1.0 - clamp(edgeFade * 0.6 * dot(uv, uv), 0.0, 1.0);
  result += base * 0.06 * (1.0 - length(uv));
  vec4 picture = texture(tex, texCoord);
  result += picture.rgb * picture.a * 0.15;
  outputColor = vec4(result, 1.0);
}
)";
} // namespace

// Adds nothing to GraphGLTest; TEST_F takes the suite's name from its fixture class, so this gives
// the test a name of its own.
class VertexGenerator : public GraphGLTest {};

TEST_F(VertexGenerator, DrawsThePlainProgramsPictureCellByCellOrInOnePass) {
  // In a large frame with few cells in view the layers are drawn a quad per cell and a triangle
  // per link into a float frame, finished by a second pass; with many cells, or in a small
  // frame, the program works out every layer at each pixel. Either way the picture is the plain
  // program's, at any time and setting, to within two levels, but for a few pixels on a cell's
  // edge or right at a point, where the last bit of the pixel's place in the net (the same sums,
  // from coordinates rounded another way) changes its cell or its sparkle.
  ofShader plain;
  // A program that fails to compile or link ends the test here, as each comparison below needs the
  // reference picture.
  ASSERT_TRUE(plain.setupShaderFromSource(ofGetStandardVertexShaderSource(), PlainVertex));
  // The rows differ in how many cells are in view. The plain program's layers go from 12 to 1.5
  // cells per frame height, divided by the net scale: a Net Scale of 5 gives 2.4 down to 0.3
  // cells, while 0.1 gives 120 down to 15, which is too many to draw one by one.
  struct Case {
    int width, height;
    // The row at time 1000 strains float precision: with Net Speed 5 the uniform is 0.5, so t is
    // 5000, and Pulse Frequency 20 brings the pulse to 5000 * 20 * 0.6 = 60000 turns, where
    // neighbouring floats are 1/256 apart.
    float time;
    // Keyed by the parameter's label. A setting that is not named keeps the value a new generator
    // has.
    std::map<std::string, float> settings;
    // The path the generator is expected to choose: true for cell by cell, false for one pass.
    bool byCells;
    // Black makes the plain program fall back to its cyan. The rows for colour modes 1 and 2 give
    // a real colour, because there the base tints the layers; in mode 0 it only reaches the faint
    // background term.
    std::array<float, 3> color = {0, 0, 0};
  } cases[] = {
      {1280, 720, 0.0f, {}, true},
      {1280, 720, 1.5f, {}, true},
      {1280, 720, 7.3f, {{"Layer Count", 12}}, true},
      {1280, 720, 2.2f, {{"Color Mode", 1}}, true, {0.9f, 0.3f, 0.1f}},
      {1280, 720, 4.0f, {{"Color Mode", 2}, {"Layer Count", 7}}, true, {0.2f, 0.8f, 0.5f}},
      {1280, 720, 3.1f, {{"Net Rotation", 2.4f}, {"Net Speed", 3}}, true},
      {540, 960, 12.6f, {{"Net Rotation", -0.8f}, {"Layer Count", 5}}, true},
      {1280, 720, 0.7f, {{"Net Scale", 5}}, true},
      {1280, 720, 9.9f, {{"Line Thickness", 5}, {"Sparkle Intensity", 5}, {"Glow Strength", 10}, {"Edge Fade", 5}}, true},
      {1280, 720, 1000.0f, {{"Pulse Frequency", 20}, {"Net Speed", 5}}, true},
      {1280, 720, 5.5f, {{"Net Scale", 0.1f}, {"Layer Count", 12}}, false},
      {320, 180, 1.5f, {{"Net Rotation", 1.0f}}, false},
  };
  for (auto &c : cases) {
    // A new generator for each row, so no setting carries over from the row before. The cast is
    // unchecked and relies on ShaderTypeVertex producing a VertexShader; the concrete type is
    // needed for the settings and for drewByCells().
    auto vertex = std::static_pointer_cast<VertexShader>(makeGenerator(ShaderTypeVertex));
    auto &settings = *vertex->settings;
    for (auto &[label, value] : c.settings) setParameter(settings, label, value);
    *settings.color->color = {c.color[0], c.color[1], c.color[2], 1.0f};
    // The time goes in through the shared service, not through the generator, so it has to be set
    // for each row before rendering. The plain program gets the same number as a uniform.
    TimeService::getService()->time->setValue(c.time);
    // Both programs sample this one frame. The plain one adds it at 0.15 of its strength, so the
    // comparison covers the input's place and orientation as well as the net.
    auto input = gradientFrame(c.width, c.height);
    ofPixels shaded = renderGenerator(*vertex, input, frameOf(c.width, c.height));
    // Uniform calls act on the program in use, so they are passed as a callback for drawPlain and
    // not made ahead of it.
    ofPixels expected = drawPlain(plain, c.width, c.height, [&] {
      plain.setUniformTexture("tex", input->getTexture(), 4);
      plain.setUniform1f("time", c.time);
      plain.setUniform3f("color", c.color[0], c.color[1], c.color[2]);
      // Read back from the generator's settings, not from the table, so defaults are covered too
      // and both programs work from the same stored value.
      plain.setUniform1f("layerCount", settings.layerCount->value);
      // The plain program expects a tenth of the setting. Net Speed 3 becomes 0.3, so at time 3.1
      // the net has turned by 3.1 * 0.3 * 0.5 = 0.465 radians on top of Net Rotation, and each
      // layer has moved 0.93 of its cycle.
      plain.setUniform1f("netSpeed", settings.netSpeed->value * 0.1f);
      plain.setUniform1f("sparkleIntensity", settings.sparkleIntensity->value);
      plain.setUniform1f("lineThickness", settings.lineThickness->value);
      plain.setUniform1f("netRotation", settings.netRotation->value);
      plain.setUniform1f("glowStrength", settings.glowStrength->value);
      // The shader declares colorMode as an int, which OpenGL only accepts through the integer
      // uniform call.
      plain.setUniform1i("colorMode", settings.colorMode->intValue);
      plain.setUniform1f("pulseFrequency", settings.pulseFrequency->value);
      plain.setUniform1f("netScale", settings.netScale->value);
      plain.setUniform1f("edgeFade", settings.edgeFade->value);
    });
    // Size and time together are unique in the table, so they are enough to tell which row failed.
    std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at time " + std::to_string(c.time);
    // A generator that took the same path for each row could still draw the right pictures, so the
    // path is checked separately.
    EXPECT_EQ(vertex->drewByCells(), c.byCells) << what;
    // Two blank pictures would agree perfectly, so the reference has to show something before the
    // comparison counts.
    EXPECT_FALSE(flat(expected)) << what;
    auto [worst, over] = difference(expected, shaded, 2);
    // size() counts colour components, not pixels, and the division rounds down. At 1280 x 720 the
    // allowance is 27 with three channels or 36 with four; at 320 x 180 it is 1 or 2.
    EXPECT_LE(over, int(expected.size() / 100000)) << what << ": up to " << worst << " levels apart";
  }
}

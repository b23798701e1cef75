#include "ofPixels.h"
#include "ofShader.h"
#include "ofUtils.h"
#include "support/DrivenClock.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Aerogel the plain way, in one pass: every pixel works out the random numbers and wobble of the
// nine cells around it in each foam itself.
const char *PlainAerogel = R"(#version 150
// A translucent foam of cells lit from within, drifting slowly.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  return fract(sin(vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)))) * 43758.5453);
}

// 0.4 * sin(2 pi u): u folded into a triangle wave on [-1, 1] with sin's peaks and zeros, then
// an odd polynomial for sin(pi/2 w) (within 1e-6). Cheaper than the built-in sin; this one only
// moves the cell centres, the hash keeps the exact built-in.
vec2 wobble(vec2 u) {
  vec2 w = abs(fract(u) * 4.0 - 2.0) - 1.0;
  vec2 w2 = w * w;
  return w * (0.628316396 + w2 * (-0.258357065 + w2 * (0.0317735883 - w2 * 0.00173315265)));
}

// Distance to the nearest cell wall, and the cell's own random value.
vec2 foam(vec2 p, float phase) {
  vec2 i = floor(p), f = fract(p);
  float d1 = 8.0, d2 = 8.0;
  float id = 0.0;
  for (int y = -1; y <= 1; y++)
    for (int x = -1; x <= 1; x++) {
      vec2 o = vec2(x, y);
      vec2 h = hash2(i + o);
      vec2 c = o + 0.5 + wobble(h * (6.2831 / 6.28318531) + phase) - f;
      float d = dot(c, c);
      // Running two smallest without branches: the same result as comparing in turn.
      d2 = min(d2, max(d, d1));
      id = d < d1 ? h.x : id;
      d1 = min(d1, d);
    }
  return vec2(sqrt(d2) - sqrt(d1), id);
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 5.0;
  // sin(time * 0.4 + 6.2831 h) in turns, shifted a quarter so the triangle wave lines up with sin.
  float phase = time * (0.4 / 6.28318531) + 0.75;
  vec2 a = foam(p + vec2(time * 0.05, 0.0), phase);
  vec2 b = foam(p * 1.9 + 3.1 - vec2(0.0, time * 0.07), phase);
  float walls = exp(-a.x * 14.0) + 0.5 * exp(-b.x * 14.0);
  vec3 inside = mix(vec3(0.25, 0.55, 0.95), vec3(0.75, 0.85, 1.0), a.y) * (0.15 + 0.25 * a.x);
  vec3 color = inside + vec3(0.7, 0.85, 1.0) * walls * 0.8;
  color += vec3(0.4, 0.6, 1.0) * 0.2 * exp(-length(p) * 0.4);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}
)";
} // namespace

class AerogelGenerator : public GraphGLTest {};

TEST_F(AerogelGenerator, DrawsThePlainProgramsPictureQuadByQuad) {
  // The frame is drawn a quad where two cells overlap, whose vertices work out the cells for its
  // pixels: the picture is the plain program's at any time and shape of frame, the cells at the
  // frame's edges included, to within a level. A pixel's place comes from its position in the
  // frame rather than from a quad's coordinates, which differ in the last bits. Were a cell's
  // random numbers a last bit off, the hash would have given it another colour altogether.
  ofShader plain;
  ASSERT_TRUE(plain.setupShaderFromSource(ofGetStandardVertexShaderSource(), PlainAerogel));
  struct Case {
    int width, height;
    double later;
  } cases[] = {
      {1280, 720, 0.0},     {1280, 720, 1.7},      {640, 480, 13.3},      {540, 960, 250.9},
      {64, 640, 20.0},      {640, 64, 3.2},        {333, 77, 4321.5},     {1920, 1080, 86400.0},
      {640, 360, 600000.0},
  };
  // From time 0, so the times and the few near ties at them are the same on every run.
  DrivenClock clock;
  ofResetElapsedTimeCounter();
  auto aerogel = makeGenerator(ShaderTypeAerogel);
  for (auto &c : cases) {
    clock.advance(c.later);
    float time = ofGetElapsedTimef();
    auto input = gradientFrame(c.width, c.height);
    ofPixels shaded = renderGenerator(*aerogel, input, frameOf(c.width, c.height));
    ofPixels expected = drawPlain(plain, c.width, c.height, [&] {
      plain.setUniformTexture("tex", input->getTexture(), 4);
      plain.setUniform1f("time", time);
    });
    std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at time " + std::to_string(time);
    EXPECT_FALSE(flat(expected)) << what;
    // A few pixels where two cells lie all but equally near take the other's colour.
    auto [worst, over] = difference(expected, shaded, 1);
    EXPECT_LE(over, int(expected.size() / 100000)) << what << ": up to " << worst << " levels apart";
  }
}

#version 150
// The input blended with a delayed frame read back from a feedback ring.
uniform sampler2D mainTexture;
uniform sampler2D fbTexture;
// Multiplies the input's alpha.
uniform float mainAlpha;
// Multiplies the delayed frame each time it comes round: below 1 trails fade.
uniform float fbAlpha;
// How much of the blend result replaces the input where both are present.
uniform float fbMix;
uniform int blendMode;
// Where the delayed frame is sampled: rotated (radians) and scaled about the centre, then moved.
uniform float rotate;
uniform float scale;
uniform vec2 translate;
// Luma key: input pixels whose luma lies within lumaThresh / 2 of lumaKey become transparent.
uniform int lumaEnabled;
uniform float lumaKey;
uniform float lumaThresh;
// The input is drawn over the blend wherever it is opaque.
uniform int priority;
// The delayed frame is laid over the input instead of blended with it.
uniform int overlayEnabled;
in vec2 texCoord;
out vec4 outputColor;

float softLight(float a, float b) {
  if (b <= 0.5) return a - (1.0 - 2.0 * b) * a * (1.0 - a);
  float d = a <= 0.25 ? ((16.0 * a - 12.0) * a + 4.0) * a : sqrt(a);
  return a + (2.0 * b - 1.0) * (d - a);
}

float blendChannel(float a, float b, int mode) {
  if (mode == 1) return a * b;
  if (mode == 2) return 1.0 - (1.0 - a) * (1.0 - b);
  if (mode == 3) return min(a, b);
  if (mode == 4) return max(a, b);
  if (mode == 5) return abs(a - b);
  if (mode == 6) return a + b - 2.0 * a * b;
  if (mode == 7) return a < 0.5 ? 2.0 * a * b : 1.0 - 2.0 * (1.0 - a) * (1.0 - b);
  if (mode == 8) return b < 0.5 ? 2.0 * a * b : 1.0 - 2.0 * (1.0 - a) * (1.0 - b);
  if (mode == 9) return softLight(a, b);
  if (mode == 10) return b >= 1.0 ? 1.0 : min(1.0, a / (1.0 - b));
  if (mode == 11) return min(1.0, a + b);
  if (mode == 12) return b <= 0.0 ? 0.0 : 1.0 - min(1.0, (1.0 - a) / b);
  if (mode == 13) return max(0.0, a + b - 1.0);
  return b;
}

vec3 blendColors(vec3 base, vec3 top, int mode) {
  return vec3(blendChannel(base.r, top.r, mode), blendChannel(base.g, top.g, mode), blendChannel(base.b, top.b, mode));
}

void main() {
  vec4 main = texture(mainTexture, texCoord);
  main.a *= mainAlpha;
  if (lumaEnabled == 1) {
    float luma = dot(main.rgb, vec3(0.299, 0.587, 0.114));
    if (abs(luma - lumaKey) <= lumaThresh * 0.5) main.a = 0.0;
  }

  vec2 centred = texCoord - 0.5;
  float c = cos(rotate), s = sin(rotate);
  vec2 uv = mat2(c, s, -s, c) * centred * scale + 0.5 - translate * 0.5;
  vec4 feedback = vec4(0.0);
  if (all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)))) feedback = texture(fbTexture, uv);
  feedback *= fbAlpha;

  vec4 result;
  if (overlayEnabled == 1) {
    result = mix(main, vec4(feedback.rgb, 1.0), feedback.a);
    result.a = max(main.a, feedback.a);
  } else {
    vec3 both = mix(main.rgb, blendColors(main.rgb, feedback.rgb, blendMode), fbMix * feedback.a);
    // The input over the delayed frame: where the input is transparent the trail shows alone.
    result.rgb = mix(feedback.rgb, both, main.a);
    result.a = main.a + feedback.a * (1.0 - main.a);
  }
  if (priority == 1) result = mix(result, vec4(main.rgb, 1.0), main.a);
  outputColor = result;
}

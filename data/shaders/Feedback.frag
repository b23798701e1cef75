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

#pragma include "BlendModes.glsl"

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

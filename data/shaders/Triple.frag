#version 150
// Three copies of the picture, each scaled by scale about its own centre: the centre copy in
// place, the left and right ones moved by (xShift, yShift) in opposite directions. The side
// copies are laid over the rest with blendMode (the fourteen modes by number).
uniform sampler2D tex;
uniform float scale;
uniform float xShift;
uniform float yShift;
uniform int drawLeft;
uniform int blendMode;
uniform int drawRight;
uniform int drawCenter;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec4 copyAt(vec2 centre) {
  vec2 uv = (texCoord - centre) / max(scale, 0.001) + 0.5;
  if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec4(0.0);
  return texture(tex, uv);
}

float softLight(float a, float b) {
  return b < 0.5 ? a - (1.0 - 2.0 * b) * a * (1.0 - a) : a + (2.0 * b - 1.0) * ((a <= 0.25 ? ((16.0 * a - 12.0) * a + 4.0) * a : sqrt(a)) - a);
}

vec3 blend(vec3 a, vec3 b, int mode) {
  if (mode == 0) return mix(a, b, 0.5);
  if (mode == 1) return a * b;
  if (mode == 2) return 1.0 - (1.0 - a) * (1.0 - b);
  if (mode == 3) return min(a, b);
  if (mode == 4) return max(a, b);
  if (mode == 5) return abs(a - b);
  if (mode == 6) return a + b - 2.0 * a * b;
  if (mode == 7) return mix(2.0 * a * b, 1.0 - 2.0 * (1.0 - a) * (1.0 - b), step(0.5, a));
  if (mode == 8) return mix(2.0 * a * b, 1.0 - 2.0 * (1.0 - a) * (1.0 - b), step(0.5, b));
  if (mode == 9) return vec3(softLight(a.r, b.r), softLight(a.g, b.g), softLight(a.b, b.b));
  if (mode == 10) return min(a / max(1.0 - b, 0.001), 1.0);
  if (mode == 11) return min(a + b, 1.0);
  if (mode == 12) return 1.0 - min((1.0 - a) / max(b, 0.001), 1.0);
  if (mode == 13) return max(a + b - 1.0, 0.0);
  return b;
}

vec4 layer(vec4 base, vec4 top) {
  if (top.a <= 0.0) return base;
  if (base.a <= 0.0) return top;
  return vec4(mix(base.rgb, blend(base.rgb, top.rgb, blendMode), top.a), max(base.a, top.a));
}

void main() {
  vec2 offset = vec2(xShift, yShift);
  vec4 result = drawCenter == 1 ? copyAt(vec2(0.5)) : vec4(0.0);
  if (drawLeft == 1) result = layer(result, copyAt(vec2(0.5) - offset));
  if (drawRight == 1) result = layer(result, copyAt(vec2(0.5) + offset));
  outputColor = clamp(result, 0.0, 1.0);
}

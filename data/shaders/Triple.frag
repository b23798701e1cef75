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

#pragma include "BlendModes.glsl"

vec4 layer(vec4 base, vec4 top) {
  if (top.a <= 0.0) return base;
  if (base.a <= 0.0) return top;
  // "Mix" lays each copy over the rest at half strength.
  vec3 blended = blendMode == 0 ? mix(base.rgb, top.rgb, 0.5) : blendColors(base.rgb, top.rgb, blendMode);
  return vec4(mix(base.rgb, blended, top.a), max(base.a, top.a));
}

void main() {
  vec2 offset = vec2(xShift, yShift);
  vec4 result = drawCenter == 1 ? copyAt(vec2(0.5)) : vec4(0.0);
  if (drawLeft == 1) result = layer(result, copyAt(vec2(0.5) - offset));
  if (drawRight == 1) result = layer(result, copyAt(vec2(0.5) + offset));
  outputColor = clamp(result, 0.0, 1.0);
}

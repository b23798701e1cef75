#version 150
// The camera, the fog and the march's first step move with time only: worked out once per
// corner here rather than once per pixel.
uniform mat4 modelViewProjectionMatrix;
uniform float paletteMorph;
in vec4 position;
in vec2 texcoord;
out vec2 texCoord;
flat out vec3 origin;
flat out mat2 spin;
flat out vec3 fog;
flat out float firstStep;

#pragma include "GyroidsScene.glsl"

vec3 palette(float t) {
  vec3 warm = 0.5 + 0.5 * cos(6.2831 * (t + vec3(0.0, 0.15, 0.3)));
  vec3 cool = 0.5 + 0.5 * cos(6.2831 * (t * 0.7 + vec3(0.55, 0.6, 0.7)));
  return mix(warm, cool, paletteMorph);
}

void main() {
  texCoord = texcoord;
  gl_Position = modelViewProjectionMatrix * position;
  // Along x = 0, y = pi / 2 (in the gyroid's units) it stays at 1: the middle of an open channel.
  origin = vec3(0.15 * sin(time * 0.2) / Scale, (1.5708 + 0.15 * cos(time * 0.17)) / Scale, time * 0.3);
  float turn = time * 0.1;
  spin = mat2(cos(turn), -sin(turn), sin(turn), cos(turn));
  fog = palette(time * 0.02 + 0.5) * 0.12;
  // The max changes nothing but keeps the compiler from folding the camera's constants into the
  // scene's, which would round otherwise than the pixels do.
  firstStep = scene(max(origin, vec3(-1e30)));
}

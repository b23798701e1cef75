#version 150
// Each pixel is pushed along a direction taken from its own brightness, so the picture smears
// into itself.
uniform sampler2D tex;
uniform float displaceFactor;
uniform float time;
uniform float amount;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 source = texture(tex, texCoord);
  float luma = dot(source.rgb, vec3(0.299, 0.587, 0.114));
  float angle = luma * 6.2832 * (1.0 + displaceFactor * 3.0) + time;
  vec2 pixel = 1.0 / max(dimensions, vec2(1.0));
  vec2 offset = vec2(cos(angle), sin(angle)) * displaceFactor * 40.0 * pixel;
  vec4 moved = texture(tex, texCoord + offset);
  outputColor = mix(source, moved, amount);
}

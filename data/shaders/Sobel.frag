#version 150
// Edges of the picture in their own colours on black: the Sobel gradient of each channel,
// taken width pixels apart and amplified by tolerance.
uniform sampler2D tex;
uniform float time;
uniform float tolerance;
uniform float width;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec3 at(vec2 offset) { return texture(tex, clamp(texCoord + offset * max(width, 1.0) / dimensions, 0.0, 1.0)).rgb; }

void main() {
  vec3 tl = at(vec2(-1, -1)), t = at(vec2(0, -1)), tr = at(vec2(1, -1));
  vec3 l = at(vec2(-1, 0)), r = at(vec2(1, 0));
  vec3 bl = at(vec2(-1, 1)), b = at(vec2(0, 1)), br = at(vec2(1, 1));
  vec3 gx = tr + 2.0 * r + br - tl - 2.0 * l - bl;
  vec3 gy = bl + 2.0 * b + br - tl - 2.0 * t - tr;
  vec3 edges = sqrt(gx * gx + gy * gy) * 0.25 * tolerance;
  outputColor = vec4(clamp(edges, 0.0, 1.0), texture(tex, texCoord).a);
}

#version 150
// The picture seen through flowing liquid: a two-level warp of drifting waves.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float intensity;
uniform float flowSpeed;
uniform float turbulence;
in vec2 texCoord;
out vec4 outputColor;

vec2 mirrorEdges(vec2 uv) { return 1.0 - abs(1.0 - mod(uv, 2.0)); }

vec2 flow(vec2 p, float t) {
  return vec2(sin(p.y * 1.7 + t) + sin(p.x * 2.3 + t * 1.3), cos(p.x * 1.9 - t * 0.8) + cos(p.y * 2.9 - t * 1.1));
}

void main() {
  vec2 p = texCoord * vec2(dimensions.x / max(dimensions.y, 1.0), 1.0) * 3.0;
  float t = time * flowSpeed;
  vec2 q = flow(p, t);
  vec2 r = flow(p * (1.0 + turbulence) + q * turbulence, t * 1.4);
  vec2 offset = (q + r * turbulence) / (2.0 + 2.0 * turbulence);
  outputColor = texture(tex, mirrorEdges(texCoord + offset * intensity * 0.12));
}

#version 150
// The picture repeated in a grid of repeat x repeat tiles, spacing pixels apart; with mirror every
// second tile is flipped so neighbours meet edge to edge. Wraps its coordinates itself.
uniform vec2 dimensions;
uniform float repeat;
uniform float spacing;
uniform int mirror;
uniform sampler2D tex;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float count = max(repeat, 1.0);
  vec2 cell = texCoord * count;
  vec2 index = floor(cell);
  vec2 local = fract(cell);
  if (mirror == 1) local = mix(local, 1.0 - local, mod(index, 2.0));
  vec2 gap = min(spacing / (dimensions / count), vec2(0.9));
  vec2 inner = (local - gap * 0.5) / (1.0 - gap);
  if (any(lessThan(inner, vec2(0.0))) || any(greaterThan(inner, vec2(1.0)))) {
    outputColor = vec4(0.0);
    return;
  }
  outputColor = texture(tex, inner);
}

#version 150
// A fish-eye lens: the centre is magnified and the edges squeezed. amount stays below 1, where
// the lens would be infinitely strong.
uniform sampler2D tex;
uniform float time;
uniform float amount;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 aspect = vec2(dimensions.x / max(dimensions.y, 1.0), 1.0);
  vec2 p = (texCoord - 0.5) * 2.0 * aspect;
  float r = length(p);
  float edge = length(aspect);
  float k = amount * 1.5707 / edge;
  float sampled = edge * tan(r * k) / tan(edge * k);
  vec2 q = r > 0.0 ? p / r * sampled : p;
  outputColor = texture(tex, clamp(q / aspect * 0.5 + 0.5, 0.0, 1.0));
}

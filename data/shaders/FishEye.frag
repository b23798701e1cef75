#version 150
// A fish-eye lens: the centre is magnified 1 / (1 - amount) times and the edges squeezed, the
// corners staying in place. amount stays below 1, where the magnification has no bound.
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
  float sampled = r * mix(1.0, r * r / (edge * edge), amount);
  vec2 q = r > 0.0 ? p / r * sampled : p;
  outputColor = texture(tex, clamp(q / aspect * 0.5 + 0.5, 0.0, 1.0));
}

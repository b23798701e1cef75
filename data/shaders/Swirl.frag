#version 150
// Twists the picture around its centre, strongest in the middle; negative amounts turn the other way.
uniform sampler2D tex;
uniform float amount;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 aspect = vec2(dimensions.x / max(dimensions.y, 1.0), 1.0);
  vec2 p = (texCoord - 0.5) * aspect;
  float radius = 0.5 * length(aspect);
  float falloff = max(0.0, 1.0 - length(p) / radius);
  // A slow breath keeps the twist alive.
  float angle = amount * 4.0 * falloff * falloff * (1.0 + 0.1 * sin(time * 0.7));
  float s = sin(angle), c = cos(angle);
  vec2 turned = mat2(c, -s, s, c) * p;
  outputColor = texture(tex, clamp(turned / aspect + 0.5, 0.0, 1.0));
}

#version 150
// Mirrored wedges around the centre: sides mirror pairs, turned by rotation; shift moves the
// part of the picture the wedges show. Wraps its coordinates itself.
uniform vec2 dimensions;
uniform float sides;
uniform float shift;
uniform float rotation;
uniform sampler2D tex;
in vec2 texCoord;
out vec4 outputColor;

const float PI = 3.14159265;

void main() {
  vec2 aspect = vec2(dimensions.x / max(dimensions.y, 1.0), 1.0);
  vec2 p = (texCoord - 0.5) * aspect;
  float wedge = PI / max(sides, 1.0);
  float angle = mod(atan(p.y, p.x) + rotation, 2.0 * wedge);
  if (angle > wedge) angle = 2.0 * wedge - angle;
  vec2 q = length(p) * vec2(cos(angle), sin(angle));
  // The wedges show the picture around its centre at the default shift of 0.25; the shift moves
  // that part across the picture.
  vec2 uv = q / aspect + 0.5 + (shift - 0.25) * vec2(1.0, 0.5);
  outputColor = texture(tex, 1.0 - abs(1.0 - mod(uv, 2.0)));
}

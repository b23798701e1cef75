#version 150
// The picture scrolls round, sideways or upwards, at speed turns per second.
uniform sampler2D tex;
uniform float time;
uniform float speed;
uniform int vertical;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float shift = fract(time * speed);
  vec2 uv = texCoord;
  if (vertical == 1)
    uv.y = fract(uv.y + shift);
  else
    uv.x = fract(uv.x + shift);
  outputColor = texture(tex, uv);
}

#version 150
// Red and blue pulled apart from green along a direction that turns at speed; amount is the
// split in units of 8 pixels.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float time;
uniform float speed;
uniform float amount;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float angle = time * speed;
  vec2 offset = vec2(cos(angle), sin(angle * 1.3)) * amount * 8.0 / dimensions;
  vec4 red = texture(tex, clamp(texCoord + offset, 0.0, 1.0));
  vec4 green = texture(tex, texCoord);
  vec4 blue = texture(tex, clamp(texCoord - offset, 0.0, 1.0));
  outputColor = vec4(red.r, green.g, blue.b, max(green.a, max(red.a, blue.a)));
}

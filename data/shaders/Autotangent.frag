#version 150
// The picture bent through a tangent of its coordinates and lit in one colour.
uniform sampler2D tex;
uniform float brightness;
uniform float time;
uniform vec2 dimensions;
uniform vec3 color;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = texCoord - 0.5;
  float bend = tan(clamp(length(p) * 2.0 + sin(time * 0.5) * 0.3, -1.4, 1.4));
  vec2 uv = 0.5 + normalize(p + 1e-5) * bend * 0.3;
  vec4 source = texture(tex, fract(uv));
  float luma = dot(source.rgb, vec3(0.299, 0.587, 0.114));
  vec3 lit = source.rgb * (1.0 - brightness * 0.25) + color * luma * brightness;
  outputColor = vec4(lit, source.a);
}

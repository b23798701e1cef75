#version 150
// Ordered dithering to four levels per channel. shape morphs the threshold pattern from the
// fine 8 x 8 matrix (0) to round half-tone dots (1).
uniform sampler2D tex;
uniform float shape;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float bayer2(vec2 a) {
  a = floor(a);
  return fract(dot(a, vec2(0.5, a.y * 0.75)));
}
float bayer4(vec2 a) { return bayer2(0.5 * a) * 0.25 + bayer2(a); }
float bayer8(vec2 a) { return bayer4(0.5 * a) * 0.25 + bayer2(a); }

void main() {
  vec2 pixel = floor(texCoord * dimensions);
  vec4 colour = texture(tex, texCoord);
  float matrix = bayer8(pixel);
  float dots = clamp(length(fract((pixel + 0.5) / 6.0) - 0.5) * 1.41, 0.0, 1.0);
  float threshold = mix(matrix, dots, clamp(shape, 0.0, 1.0));
  vec3 levels = floor(colour.rgb * 3.0 + threshold) / 3.0;
  outputColor = vec4(clamp(levels, 0.0, 1.0), colour.a);
}

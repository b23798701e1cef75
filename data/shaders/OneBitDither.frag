#version 150
// Two colours only: an 8 x 8 ordered dither between darkColor and lightColor by brightness.
// scale sets the size of the dither pixels.
uniform sampler2D tex;
uniform float scale;
uniform vec4 lightColor;
uniform vec4 darkColor;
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
  float pixelSize = max(1.0, floor(scale * 2.0 + 0.5));
  vec2 cell = floor(texCoord * dimensions / pixelSize);
  vec4 colour = texture(tex, min((cell + 0.5) * pixelSize / dimensions, vec2(1.0)));
  float brightness = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
  vec4 result = brightness > bayer8(cell) ? lightColor : darkColor;
  outputColor = vec4(result.rgb, result.a * colour.a);
}

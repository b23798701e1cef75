#version 150
// Spins the hues of the picture: the turn runs with time at frequency and shifts down the
// picture in bands, height turns per picture height.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float frequency;
uniform float height;
in vec2 texCoord;
out vec4 outputColor;

vec3 rgbToHsv(vec3 c) {
  vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1.0e-10)), d / (q.x + 1.0e-10), q.x);
}

vec3 hsvToRgb(vec3 c) {
  vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
  vec4 colour = texture(tex, texCoord);
  vec3 hsv = rgbToHsv(colour.rgb);
  float wave = 0.05 * sin(texCoord.x * dimensions.x / max(dimensions.y, 1.0) * 6.2832 + time);
  hsv.x = fract(hsv.x + time * frequency * 0.1 + texCoord.y * height + wave);
  // Greys have no hue to turn: give them a little colour so the spin shows everywhere.
  hsv.y = max(hsv.y, 0.25 * hsv.z);
  outputColor = vec4(hsvToRgb(hsv), colour.a);
}

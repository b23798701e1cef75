#version 150
// Keeps the pixels whose hue lies between hue1 and hue2 (through red when hue1 > hue2); invert
// keeps the others. Colourless pixels have no hue and never pass. Misses are clear, or grey
// with drawMiss.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float hue1;
uniform float hue2;
uniform int invert;
uniform int drawMiss;
in vec2 texCoord;
out vec4 outputColor;

vec3 rgbToHsv(vec3 c) {
  vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1.0e-10)), d / (q.x + 1.0e-10), q.x);
}

void main() {
  vec4 colour = texture(tex, texCoord);
  vec3 hsv = rgbToHsv(colour.rgb);
  bool inBand = hue1 <= hue2 ? hsv.x >= hue1 && hsv.x <= hue2 : hsv.x >= hue1 || hsv.x <= hue2;
  bool pass = hsv.y > 0.1 && hsv.z > 0.05 && (inBand != (invert == 1));
  if (pass)
    outputColor = colour;
  else if (drawMiss == 1)
    outputColor = vec4(vec3(dot(colour.rgb, vec3(0.299, 0.587, 0.114))), colour.a);
  else
    outputColor = vec4(0.0);
}

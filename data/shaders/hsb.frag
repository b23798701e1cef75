#version 150
// Hue shift, saturation and brightness scale, mixed with the input by amount.
uniform sampler2D tex;
uniform vec3 hsbScalar;
uniform vec2 dimensions;
uniform float amount;
in vec2 texCoord;
out vec4 outputColor;

vec3 rgbToHsv(vec3 c) {
  vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  float e = 1.0e-10;
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsvToRgb(vec3 c) {
  vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
  vec4 color = texture(tex, texCoord);
  vec3 hsv = rgbToHsv(color.rgb);
  hsv.x = fract(hsv.x + hsbScalar.x);
  hsv.y = clamp(hsv.y * hsbScalar.y, 0.0, 1.0);
  hsv.z = hsv.z * hsbScalar.z;
  vec3 adjusted = clamp(hsvToRgb(hsv), 0.0, 1.0);
  outputColor = vec4(mix(color.rgb, adjusted, amount), color.a);
}

#version 150
// Rings of glowing beads circling the centre, alternate rings turning the other way and
// breathing in and out. "cycles" is the number of rings (the last fades in as it grows);
// "palette" picks one of eight colour schemes.
uniform sampler2D tex;
uniform float cycles;
uniform int palette;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const vec3 Offsets[8] = vec3[8](vec3(0.0, 0.33, 0.67), vec3(0.0, 0.1, 0.2), vec3(0.3, 0.2, 0.2), vec3(0.8, 0.9, 0.3),
                                vec3(0.0, 0.15, 0.2), vec3(0.5, 0.2, 0.25), vec3(0.0, 0.25, 0.25), vec3(0.6, 0.6, 0.65));
const vec3 Frequencies[8] = vec3[8](vec3(1.0), vec3(1.0), vec3(1.0), vec3(1.0, 1.0, 0.5), vec3(1.0, 0.7, 0.4),
                                    vec3(2.0, 1.0, 0.0), vec3(2.0, 1.0, 1.0), vec3(1.0));

vec3 colorAt(float t) {
  int p = clamp(palette, 0, 7);
  return 0.5 + 0.5 * cos(6.28318 * (Frequencies[p] * t + Offsets[p]));
}

void main() {
  const float TAU = 6.28318;
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float theta = atan(p.y, p.x);
  float rings = clamp(cycles, 1.0, 8.0);
  float spacing = 0.44 / ceil(rings);
  vec3 color = colorAt(time * 0.05) * 0.03 / (r + 0.2);
  float nearest = floor(r / spacing);
  for (float k = nearest - 1.0; k <= nearest + 1.0; k += 1.0) {
    if (k < 0.0 || k >= ceil(rings)) continue;
    float fade = clamp(rings - k, 0.0, 1.0);
    float radius = spacing * (k + 1.0) * (1.0 + 0.04 * sin(time * 1.3 + k));
    float count = 6.0 + 6.0 * k;
    float step = TAU / count;
    float turn = time * 0.4 / (k + 1.0) * (mod(k, 2.0) == 0.0 ? 1.0 : -1.0);
    float angle = (floor((theta - turn) / step + 0.5)) * step + turn;
    float d = length(p - radius * vec2(cos(angle), sin(angle)));
    float size = 0.006 + 0.004 * sin(time * 2.0 + angle * 3.0 + k);
    vec3 hue = colorAt(k / rings + angle / TAU * 0.3 + time * 0.04);
    color += hue * fade * (size * size / (d * d + 0.00002) * 0.6 + exp(-abs(r - radius) * 140.0) * 0.12);
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.2;
  outputColor = vec4(1.0 - exp(-color), 1.0);
}

#version 150
// Nested heptagons turning against each other: each ring's edge glows, and where the pattern
// is brighter than the threshold it takes a cycling colour. "color" tints the whole.
uniform sampler2D tex;
uniform vec3 color;
uniform float colorThreshold;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const float Sector = 6.2831 / 7.0;

// Distance from the centre in heptagon measure: r on a heptagon of radius r, for the point at
// radius r and angle a.
float heptagon(float r, float a) {
  float angle = mod(a, Sector) - Sector * 0.5;
  return r * cos(angle) / cos(Sector * 0.5);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float r = length(p), a = atan(p.y, p.x);
  float light = 0.0;
  float ringHue = 0.0;
  for (int i = 0; i < 9; i++) {
    float k = float(i);
    float radius = 0.06 + k * 0.055 + 0.01 * sin(time + k);
    float turn = time * 0.3 * (mod(k, 2.0) * 2.0 - 1.0) * (1.0 + k * 0.1);
    float d = abs(heptagon(r, a + turn) - radius);
    float glow = 0.003 / (d + 0.003);
    light += glow;
    ringHue += glow * k;
  }
  ringHue /= max(light, 0.001);
  light *= 0.6;
  // The bands between the rings keep a faint colour of their own.
  float band = heptagon(r, a + time * 0.1) / 0.055;
  vec3 fill = (0.5 + 0.5 * cos(6.2831 * (floor(band) * 0.11 + time * 0.03 + vec3(0.0, 0.33, 0.67)))) * 0.12 * step(band, 9.0);
  vec3 plain = vec3(light) * vec3(0.6, 0.65, 0.8);
  vec3 hot = (0.5 + 0.5 * cos(6.2831 * (ringHue * 0.1 + time * 0.05 + vec3(0.0, 0.33, 0.67)))) * light * 1.4;
  vec3 result = mix(plain, hot, smoothstep(colorThreshold - 0.1, colorThreshold + 0.1, light));
  result += fill + color * 0.6 * light;
  vec4 picture = texture(tex, texCoord);
  result += picture.rgb * picture.a * 0.2;
  outputColor = vec4(1.0 - exp(-result * 1.5), 1.0);
}

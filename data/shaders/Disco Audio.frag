#version 150
// Rings of disco lights turning in opposite directions under sweeping beams. Each light is
// pushed outwards by its part of the spectrum; the bass brightens the beams.
uniform float audio[256];
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float audioDisplacementScale;
uniform int patternComplexity;
uniform float colorPaletteSeed;
uniform vec3 glowTintColor;
uniform float objectSaturation;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) {
  vec3 phase = fract(vec3(0.0, 0.33, 0.67) + colorPaletteSeed * vec3(0.013, 0.029, 0.041));
  return 0.5 + 0.5 * cos(6.28318 * (t + phase));
}

void main() {
  const float TAU = 6.28318;
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float theta = atan(p.y, p.x);
  float bass = spectrum(0.05);
  int rings = clamp(patternComplexity, 1, 10);

  // Beams from the centre, sweeping round.
  float beams = pow(max(0.0, sin(theta * 6.0 + time * 0.8)), 24.0) * exp(-r * 2.5);
  vec3 color = palette(time * 0.05) * beams * (0.15 + 0.6 * bass);
  vec3 glow = vec3(0.0);
  for (int k = 1; k <= 10; k++) {
    if (k > rings) break;
    float fk = float(k);
    float count = 5.0 + fk * 3.0;
    float step = TAU / count;
    float turn = time * (0.25 + 0.04 * fk) * (mod(fk, 2.0) == 0.0 ? -1.0 : 1.0);
    float index = floor((theta - turn) / step + 0.5);
    float angle = index * step + turn;
    float band = mod(index, count) / count;
    float level = spectrum((fk - 1.0 + band) / float(rings));
    float radius = 0.45 * fk / float(rings) * (1.0 + level * audioDisplacementScale * 0.25);
    vec2 centre = radius * vec2(cos(angle), sin(angle));
    float d = length(p - centre);
    float size = 0.012 + 0.018 * level + 0.015 / float(rings);
    vec3 hue = palette(fk * 0.13 + band * 0.5 + time * 0.03);
    color += hue * smoothstep(size, size * 0.6, d);
    glow += hue * size * size / (d * d + 0.0004) * 0.25 * (0.4 + level);
  }
  color += glow * (vec3(0.6) + glowTintColor);
  float gray = dot(color, vec3(0.299, 0.587, 0.114));
  color = max(mix(vec3(gray), color, objectSaturation), 0.0);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.4), 1.0);
}

#version 150
// Five ranges of mountains under a dusk sky; the spectrum raises them, the bass the front
// range and the sun, the highs the far peaks. Only "audio" drives it, so silence stands still.
uniform float audio[256];
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

float hash(float n) { return fract(sin(n) * 43758.5453); }

float noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(hash(i), hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}

float ridge(float x, float seed) {
  float h = 0.0, a = 0.5, f = 1.0;
  for (int o = 0; o < 4; o++) {
    h += a * (1.0 - abs(noise(x * f + seed) * 2.0 - 1.0));
    f *= 2.1;
    a *= 0.5;
  }
  return h;
}

void main() {
  vec2 uv = vec2(texCoord.x, 1.0 - texCoord.y);
  float bass = spectrum(0.05);
  vec3 color = mix(vec3(0.98, 0.55, 0.3), vec3(0.12, 0.06, 0.25), smoothstep(0.35, 1.0, uv.y));
  // The sun sits behind the ranges and swells on the bass.
  float sun = length((uv - vec2(0.5, 0.52)) * vec2(1.6, 1.0));
  float sunRadius = 0.1 + 0.05 * bass;
  color = mix(color, vec3(1.0, 0.85, 0.5), smoothstep(sunRadius, sunRadius - 0.01, sun));
  color += vec3(1.0, 0.5, 0.3) * 0.08 / (sun + 0.05) * (0.3 + bass);
  for (int k = 0; k < 5; k++) {
    float fk = float(k);
    float depth = fk / 4.0;
    // Peaks rise towards the centre; each range hears its own part of the spectrum.
    float centre = 1.0 - abs(uv.x - 0.5) * 2.0;
    float band = spectrum((1.0 - depth) * 0.8 + (1.0 - centre) * 0.2);
    float height = 0.62 - fk * 0.1 + 0.14 * ridge(uv.x * (2.0 + fk) + fk * 7.3, fk * 3.1) - 0.1
                   + band * (0.12 + 0.08 * depth) * (0.4 + 0.6 * centre);
    if (uv.y < height) {
      vec3 range = mix(vec3(0.55, 0.35, 0.55), vec3(0.05, 0.03, 0.1), depth);
      float rim = smoothstep(0.02, 0.0, height - uv.y);
      color = range + vec3(1.0, 0.6, 0.4) * rim * (0.25 + band) * (1.0 - depth * 0.5);
    }
  }
  outputColor = vec4(color, 1.0);
}

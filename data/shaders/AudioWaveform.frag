#version 150
// Stacked glowing lines tracing the waveform, pinned at the edges; where a frequency is loud
// the line above it thickens and brightens. "time" is already scaled by Speed.
uniform sampler2D tex;
uniform float time;
uniform float thickness;
uniform int lineCount;
uniform float amplitude;
uniform float colorShift;
uniform float glowIntensity;
uniform float audio[256];
uniform float waveform[256];
in vec2 texCoord;
out vec4 outputColor;

float wave(float x) {
  float p = clamp(x, 0.0, 1.0) * 255.0;
  int i = int(p);
  return mix(waveform[i], waveform[min(i + 1, 255)], fract(p));
}

// The spectrum on a logarithmic axis, about 86 Hz at 0 to 11 kHz at 1, lifted for quiet bins.
float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  vec2 uv = texCoord;
  int n = clamp(lineCount, 1, 15);
  float level = spectrum(uv.x);
  float bass = spectrum(0.08);
  float envelope = sin(3.14159 * uv.x);
  vec3 color = palette(colorShift / 6.28318 + 0.6) * level * 0.06 * (0.3 + uv.y);
  for (int i = 0; i < 15; i++) {
    if (i >= n) break;
    float fi = float(i);
    float centre = (fi + 1.0) / float(n + 1);
    // Each line reads the waveform stretched a little differently, so the lines ripple apart.
    float x = 0.5 + (uv.x - 0.5) * (1.0 - fi * 0.045);
    float offset = wave(x) * amplitude * 0.35 * envelope;
    offset += 0.012 * sin(uv.x * 11.0 + time * 2.0 + fi * 1.7) * envelope;
    float dist = abs(uv.y - (centre - offset));
    float width = thickness * 0.0025 * (1.0 + 1.5 * level + bass);
    float core = smoothstep(width, width * 0.4, dist);
    float glow = glowIntensity * 0.006 / (dist + 0.006) * (0.25 + level);
    vec3 hue = palette(colorShift / 6.28318 + fi / float(n) * 0.55 + uv.x * 0.25 + time * 0.02);
    color += hue * (core * 1.6 + glow * 0.35);
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.2;
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}

#version 150
// Stacked lines of noise that rise into ridges in the middle, as in a pulsar's plot: each line
// hides the ones behind it. "timeScale" scales the program's own clock.
uniform sampler2D tex;
uniform float height;
uniform float lineDensity;
uniform float noiseIntensity;
uniform float waveFrequency;
uniform float timeScale;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

float noise(float x, float line) {
  float i = floor(x), f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(hash(i + line * 57.0), hash(i + 1.0 + line * 57.0), f);
}

float ridge(float x, float line, float t) {
  float envelope = exp(-pow((x - 0.5) * 5.0, 2.0));
  float n = noise(x * 12.0 * waveFrequency + t, line) * 0.7 + noise(x * 30.0 * waveFrequency - t * 1.3, line) * 0.3;
  float wave = 0.5 + 0.5 * sin(x * 20.0 * waveFrequency + t * 2.0 + line);
  return envelope * mix(wave, n, noiseIntensity) * height * 0.12;
}

void main() {
  vec2 uv = vec2(texCoord.x, 1.0 - texCoord.y);
  float lines = floor(20.0 + lineDensity * 40.0);
  float gap = 0.8 / lines;
  float t = time * timeScale;
  vec3 color = vec3(0.0);
  // Walk from the front line to the back; the first line whose body covers this point wins.
  for (int i = 0; i < 100; i++) {
    if (float(i) >= lines) break;
    float base = 0.1 + float(i) * gap;
    if (base > uv.y + 0.5) break;
    float y = base + ridge(uv.x, float(i), t);
    float d = abs(uv.y - y) * dimensions.y;
    if (uv.y < y) {
      color = vec3(smoothstep(1.5, 0.5, d));
      break;
    }
    color = max(color, vec3(smoothstep(1.5, 0.5, d)));
  }
  vec4 picture = texture(tex, texCoord);
  color = mix(color, max(color, picture.rgb * 0.2), picture.a);
  outputColor = vec4(color, 1.0);
}

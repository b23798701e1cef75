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

void main() {
  vec2 uv = vec2(texCoord.x, 1.0 - texCoord.y);
  float lines = floor(20.0 + lineDensity * 40.0);
  float gap = 0.8 / lines;
  float t = time * timeScale;
  // Everything along x is the same for every line: the ridge's envelope, the two noise cells
  // with their blends, and the wave's phase.
  float centre = (uv.x - 0.5) * 5.0;
  float envelope = exp(-centre * centre) * height * 0.12;
  float x1 = uv.x * 12.0 * waveFrequency + t, x2 = uv.x * 30.0 * waveFrequency - t * 1.3;
  float cell1 = floor(x1), cell2 = floor(x2);
  float f1 = fract(x1), f2 = fract(x2);
  f1 = f1 * f1 * (3.0 - 2.0 * f1);
  f2 = f2 * f2 * (3.0 - 2.0 * f2);
  float phase = uv.x * 20.0 * waveFrequency + t * 2.0;
  // Ridges only rise (by at most the envelope), so lines whose ridge cannot come within a line's
  // width of this point are skipped: they neither cover it nor draw on it.
  float reach = uv.y - max(envelope, 0.0) - 2.0 / dimensions.y;
  int first = int(max(ceil((reach - 0.1) / gap), 0.0));
  vec3 color = vec3(0.0);
  // Walk from the front line to the back; the first line whose body covers this point wins.
  for (int i = first; i < 100; i++) {
    float line = float(i);
    if (line >= lines) break;
    float base = 0.1 + line * gap;
    float l = line * 57.0;
    float n = mix(hash(cell1 + l), hash(cell1 + 1.0 + l), f1) * 0.7 + mix(hash(cell2 + l), hash(cell2 + 1.0 + l), f2) * 0.3;
    float wave = 0.5 + 0.5 * sin(phase + line);
    float y = base + envelope * mix(wave, n, noiseIntensity);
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

#version 150
// Ranges of mountains, the nearest at the bottom, fading into a sky of the background colour.
// Peaks take the mountain colour, feet the valley colour; light falls from the "Angle" side.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform vec4 color;
uniform vec3 mountainColor;
uniform vec3 valleyColor;
uniform float heightScale;
uniform float yTranslate;
uniform float zDistance;
uniform float rotateX;  // crinkle: how rough the ridges are
uniform float rotateY;  // stretch: how wide the mountains are
uniform float rotateZ;  // slide: how fast the ranges pass
uniform float rotateW;  // angle: where the light comes from
uniform float fade;
in vec2 texCoord;
out vec4 outputColor;

// Random numbers per lattice point, without trigonometry (cheap on software renderers).
float hash(float n) {
  n = fract(n * 0.1031);
  n *= n + 33.33;
  return fract(n * (n + n));
}

float noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(hash(i), hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}

float hash2(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float noise2(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash2(i), hash2(i + vec2(1, 0)), f.x), mix(hash2(i + vec2(0, 1)), hash2(i + vec2(1, 1)), f.x), f.y);
}

// Rolling noise with sharpened crests; the crinkle adds weight to the rougher octaves.
float ridge(float x, float seed) {
  float sum = 0.0, amplitude = 0.6, frequency = 1.0;
  for (int i = 0; i < 4; i++) {
    float n = noise(x * frequency + seed);
    float crest = 1.0 - abs(n * 2.0 - 1.0);
    sum += amplitude * mix(n, crest * crest, 0.3 + 0.1 * float(i));
    frequency *= 2.1;
    amplitude *= 0.25 + rotateX * 0.08;
  }
  return sum;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2(texCoord.x * aspect, 1.0 - texCoord.y);
  // The sky: the background colour, lifted near the horizon by a glow of the peaks' colour.
  vec3 sky = color.rgb + mountainColor * 0.12 * exp(-abs(uv.y - 0.5) * 4.0);
  vec3 result = sky;
  float alpha = color.a;
  float light = mix(-1.0, 1.0, rotateW);

  const int Layers = 5;
  // From the nearest range to the farthest: the first one the pixel lies under hides the rest.
  for (int i = Layers - 1; i >= 0; i--) {
    float depth = 1.0 - float(i) / float(Layers - 1);
    float distance = 1.0 + depth * 2.0 * zDistance;
    float width = 0.6 + 1.4 * rotateY;
    float x = (uv.x / width + time * rotateZ * 0.3) * 6.0 / distance + float(i) * 7.3;
    float base = 0.02 + 0.38 * depth + (yTranslate - 1.0) * 0.25;
    float peak = heightScale * 1.4 * max(ridge(x, float(i) * 19.0) - 0.15, 0.0) / sqrt(distance);
    if (uv.y >= base + peak) continue;
    // Light on the slopes: the ridge's rise over a wide step, so fine crags do not streak.
    float slope = ridge(x + 0.08, float(i) * 19.0) - ridge(x - 0.08, float(i) * 19.0);
    float shade = clamp(0.75 + 1.5 * slope * light, 0.35, 1.15);
    float h = clamp((uv.y - base + 0.1) / max(peak + 0.1, 0.01), 0.0, 1.0);
    float rock = 0.8 + 0.2 * noise2(uv * 30.0 * distance + float(i) * 5.0);
    vec3 surface = mix(valleyColor * 0.3, mountainColor, smoothstep(0.1, 1.0, h)) * shade * rock;
    // Mist gathers in the valleys, and far ranges sink into the haze of the sky.
    float mist = clamp(depth * fade * 1.6 + (1.0 - h) * fade * 1.4, 0.0, 0.92);
    result = mix(surface, sky, mist);
    alpha = 1.0;
    break;
  }
  vec4 picture = texture(tex, texCoord);
  result += picture.rgb * picture.a * 0.1;
  outputColor = vec4(result, alpha);
}

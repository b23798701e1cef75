#version 150
// Shards of light strobing on and off; each shard listens to its own part of the spectrum and
// the bass flashes the whole picture. With "enableAudio" 1 only the music lights them, else a
// free-running flicker mixes in.
uniform float audio[256];
uniform sampler2D tex;
uniform int enableAudio;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = texCoord * vec2(aspect, 1.0) * 5.0;
  vec2 cell = floor(p), local = fract(p);
  float nearest = 8.0, second = 8.0;
  vec2 id = vec2(0.0);
  for (int y = -1; y <= 1; y++)
    for (int x = -1; x <= 1; x++) {
      vec2 g = vec2(x, y);
      vec2 o = hash2(cell + g);
      float d = length(g + o - local);
      if (d < nearest) {
        second = nearest;
        nearest = d;
        id = cell + g;
      } else if (d < second) {
        second = d;
      }
    }
  vec2 r = hash2(id);
  float level = spectrum(r.x);
  float bass = spectrum(0.04);
  float frame = floor(time * 14.0 + r.y * 7.0);
  float chance = hash2(id + frame).x;
  float threshold = (enableAudio == 1 ? level : mix(0.35, level, 0.6)) * 0.75;
  float on = step(chance, threshold);
  float edge = smoothstep(0.0, 0.06, second - nearest);
  vec3 tint = mix(vec3(0.3, 0.9, 1.0), vec3(1.0, 0.3, 0.9), r.y);
  vec3 color = tint * on * edge * (0.6 + 0.8 * level);
  color += mix(vec3(0.2, 0.1, 0.5), tint, 0.5) * pow(bass, 3.0) * 0.25;
  color += tint * (1.0 - edge) * 0.15;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.25;
  outputColor = vec4(min(color, vec3(1.0)), 1.0);
}

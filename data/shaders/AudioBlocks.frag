#version 150
// A wall of bevelled blocks drifting sideways; the lows pump the blocks up, the highs make
// some of them flash white. "audio" is the Size value, so following audio on Size swells them.
uniform sampler2D tex;
uniform float size;
uniform float speed;
uniform float ySpread;
uniform float audio;
uniform float time;
uniform vec2 dimensions;
uniform float audioLow;
uniform float audioHigh;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.1, 0.2))); }

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float cellSize = 0.05 + 0.05 * size;
  p.x += time * speed * 0.05;
  float column = floor(p.x / cellSize);
  // Columns sway up and down, as far as the Y spread allows.
  p.y += sin(column * 0.9 + time * speed * 0.6) * ySpread * 0.08;
  vec2 id = vec2(column, floor(p.y / cellSize));
  vec2 local = fract(p / cellSize) - 0.5;
  float r = hash(id);
  float low = clamp(audioLow, 0.0, 1.0);
  float high = clamp(audioHigh, 0.0, 1.0);
  float scale = clamp(0.3 + 0.25 * r + 0.5 * low * (0.5 + r) + 0.1 * audio, 0.0, 0.98);
  float halfSize = scale * 0.5;
  float box = step(abs(local.x), halfSize) * step(abs(local.y), halfSize);
  // Bevel: light from the top left, shade on the bottom right.
  float edge = halfSize - max(abs(local.x), abs(local.y));
  float bevel = smoothstep(0.0, 0.08, edge);
  float light = local.x < -local.y ? 1.25 : 0.7;
  vec3 color = palette(r + time * 0.03 + low * 0.2) * mix(light, 1.0, bevel);
  float flash = step(1.0 - high * 0.8, hash(id + floor(time * 8.0)));
  color = mix(color, vec3(1.0), flash * 0.85);
  vec3 background = vec3(0.02, 0.02, 0.05) + vec3(0.05, 0.02, 0.1) * low;
  vec4 picture = texture(tex, texCoord);
  background += picture.rgb * picture.a * 0.15;
  outputColor = vec4(mix(background, color, box), 1.0);
}

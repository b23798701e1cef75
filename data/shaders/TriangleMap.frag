#version 150
// A flight low over a land of flat-shaded triangles: water, sand, grass, rock and snow by each
// facet's height, with glinting edges fading into the haze under an evening sky.
uniform sampler2D tex;
uniform float time;
uniform float scale;
uniform float speed;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const float Horizon = 0.12;

// A random number per lattice point, without trigonometry (cheap on software renderers).
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

vec3 terrain(float h) {
  if (h < 0.3) return mix(vec3(0.05, 0.2, 0.45), vec3(0.1, 0.4, 0.6), h / 0.3);
  if (h < 0.38) return vec3(0.8, 0.72, 0.45);
  if (h < 0.65) return mix(vec3(0.2, 0.55, 0.2), vec3(0.1, 0.35, 0.15), (h - 0.38) / 0.27);
  if (h < 0.82) return vec3(0.45, 0.4, 0.38);
  return vec3(0.95, 0.95, 1.0);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  vec3 haze = vec3(0.95, 0.65, 0.5);
  vec3 color;
  if (p.y > Horizon) {
    float h = p.y - Horizon;
    color = mix(haze, vec3(0.2, 0.3, 0.6), smoothstep(0.0, 0.4, h));
    color += vec3(1.0, 0.8, 0.5) * exp(-length(p - vec2(0.3, Horizon + 0.05)) * 9.0) * 0.6;
  } else {
    float depth = Horizon - p.y;
    float z = 0.3 / depth;
    vec2 w = vec2(p.x * z, z + time * speed * 0.6) * max(scale, 0.05) * 8.0;
    // Skewed grid: each square cell splits into two triangles.
    vec2 s = vec2(w.x + w.y * 0.5, w.y);
    vec2 cell = floor(s), f = fract(s);
    float upper = step(f.y, f.x);
    vec2 id = cell * 2.0 + upper;
    // Heights from smooth noise over the cells, so neighbours agree in kind.
    float height = noise(cell * 0.12 + upper * 0.05) * 0.85 + hash(id) * 0.15;
    vec3 facet = terrain(height);
    // A fake normal per facet: its own tilt against a low sun.
    float light = 0.55 + 0.45 * hash(id + 3.7);
    facet *= height < 0.3 ? 0.9 + 0.1 * sin(time * 2.0 + hash(id) * 6.28) : light;
    float edge = min(min(f.x, 1.0 - f.y), abs(f.x - f.y));
    facet = mix(facet * 1.25 + 0.08, facet, smoothstep(0.0, 0.03 + 0.01 * z, edge));
    color = mix(facet, haze, 1.0 - exp(-z * 0.09));
  }
  vec4 picture = texture(tex, texCoord);
  color = mix(color, picture.rgb, picture.a * 0.2);
  outputColor = vec4(color, 1.0);
}

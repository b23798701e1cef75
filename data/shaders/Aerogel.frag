#version 150
// A translucent foam of cells lit from within, drifting slowly.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  return fract(sin(vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)))) * 43758.5453);
}

// 0.4 * sin(2 pi u): u folded into a triangle wave on [-1, 1] with sin's peaks and zeros, then
// an odd polynomial for sin(pi/2 w) (within 1e-6). Cheaper than the built-in sin; this one only
// moves the cell centres, the hash keeps the exact built-in.
vec2 wobble(vec2 u) {
  vec2 w = abs(fract(u) * 4.0 - 2.0) - 1.0;
  vec2 w2 = w * w;
  return w * (0.628316396 + w2 * (-0.258357065 + w2 * (0.0317735883 - w2 * 0.00173315265)));
}

// Distance to the nearest cell wall, and the cell's own random value.
vec2 foam(vec2 p, float phase) {
  vec2 i = floor(p), f = fract(p);
  float d1 = 8.0, d2 = 8.0;
  float id = 0.0;
  for (int y = -1; y <= 1; y++)
    for (int x = -1; x <= 1; x++) {
      vec2 o = vec2(x, y);
      vec2 h = hash2(i + o);
      vec2 c = o + 0.5 + wobble(h * (6.2831 / 6.28318531) + phase) - f;
      float d = dot(c, c);
      // Running two smallest without branches: the same result as comparing in turn.
      d2 = min(d2, max(d, d1));
      id = d < d1 ? h.x : id;
      d1 = min(d1, d);
    }
  return vec2(sqrt(d2) - sqrt(d1), id);
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 5.0;
  // sin(time * 0.4 + 6.2831 h) in turns, shifted a quarter so the triangle wave lines up with sin.
  float phase = time * (0.4 / 6.28318531) + 0.75;
  vec2 a = foam(p + vec2(time * 0.05, 0.0), phase);
  vec2 b = foam(p * 1.9 + 3.1 - vec2(0.0, time * 0.07), phase);
  float walls = exp(-a.x * 14.0) + 0.5 * exp(-b.x * 14.0);
  vec3 inside = mix(vec3(0.25, 0.55, 0.95), vec3(0.75, 0.85, 1.0), a.y) * (0.15 + 0.25 * a.x);
  vec3 color = inside + vec3(0.7, 0.85, 1.0) * walls * 0.8;
  color += vec3(0.4, 0.6, 1.0) * 0.2 * exp(-length(p) * 0.4);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}

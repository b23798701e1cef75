#version 150
// Isometric cubes folded into themselves: each cube of a hexagonal lattice is drawn with a
// light top and two shaded sides, and every face holds a smaller lattice of turning cubes,
// level within level. "alpha" sets how strongly the deeper levels show, "beta" how they turn,
// "gamma" the hue, "delta" how much smaller each level is.
uniform float time;
uniform vec2 dimensions;
uniform float alpha;
uniform float beta;
uniform float gamma;
uniform float delta;
in vec2 texCoord;
out vec4 outputColor;

// The offset from the nearest hexagon's centre, and that centre.
vec4 hexagon(vec2 p) {
  const vec2 s = vec2(1.0, 1.7320508);
  vec4 centre = floor(vec4(p, p - vec2(0.5, 1.0)) / s.xyxy) + 0.5;
  vec4 h = vec4(p - centre.xy * s, p - (centre.zw + 0.5) * s);
  return dot(h.xy, h.xy) < dot(h.zw, h.zw) ? vec4(h.xy, centre.xy) : vec4(h.zw, centre.zw + 0.5);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y) * 3.0;
  p += vec2(time * 0.1, time * 0.05);
  vec3 color = vec3(0.0);
  float weight = 1.0, total = 0.0;
  float scale = 2.0 + clamp(delta, 0.1, 2.0);
  for (int level = 0; level < 4; level++) {
    vec4 h = hexagon(p);
    vec2 q = h.xy;
    // Three faces split by the edges running from the near corner to the upper right, the
    // upper left and straight down; the top face is the lightest.
    float angle = mod(atan(q.y, q.x) - 0.5236 + 6.2831, 6.2831);
    float face = floor(angle / 2.0944);
    float tone = face == 0.0 ? 1.0 : (face == 1.0 ? 0.6 : 0.3);
    float hue = fract(dot(h.zw, vec2(0.13, 0.31)) + float(level) * 0.17 + gamma * 0.25 + time * 0.02);
    vec3 cube = (0.5 + 0.5 * cos(6.2831 * (hue + vec3(0.0, 0.33, 0.67)))) * tone;
    // Dark edges along the three corner edges and the outline.
    float edge = 1.0;
    for (int k = 0; k < 3; k++) {
      float a = 0.5236 + float(k) * 2.0944;
      vec2 along = vec2(cos(a), sin(a));
      if (dot(q, along) > 0.0) edge = min(edge, abs(q.x * along.y - q.y * along.x));
    }
    float outline = max(abs(q.x), abs(q.x) * 0.5 + abs(q.y) * 0.866);
    cube *= smoothstep(0.0, 0.025, edge) * smoothstep(0.5, 0.47, outline);
    color += cube * weight;
    total += weight;
    weight *= clamp(alpha, 0.0, 5.0) * 0.35;
    // The next level lives inside this face, turned.
    float turn = beta * 0.3 + time * 0.05 * beta;
    p = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * q * scale + float(level + 1) * 3.7;
  }
  outputColor = vec4(color / total * 1.3, 1.0);
}

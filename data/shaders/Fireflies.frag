#version 150
// Fireflies drifting and blinking over a dusky meadow. "shaderValue" sets how many are about.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// A sine-free hash: three values in 0..1 per cell.
vec3 hash3(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
  q += dot(q, q.yxz + 33.33);
  return fract((q.xxy + q.yzz) * q.zyx);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = texCoord * vec2(aspect, 1.0);
  vec3 color = mix(vec3(0.02, 0.03, 0.09), vec3(0.03, 0.09, 0.06), texCoord.y);
  // A dark line of grass along the bottom.
  float grass = 0.82 + 0.03 * sin(p.x * 40.0) + 0.02 * sin(p.x * 97.0 + 1.0);
  color *= 1.0 - 0.7 * smoothstep(grass, grass + 0.01, texCoord.y);
  // One possible firefly per cell, wandering inside it; a pixel looks at the four cells
  // nearest to it, and a glow fades out within half a cell. "shaderValue" decides how many
  // cells have one.
  float cellSize = 0.16;
  vec2 cell = floor(p / cellSize - 0.5);
  for (int j = 0; j <= 1; j++) {
    for (int i = 0; i <= 1; i++) {
      vec2 c = cell + vec2(i, j);
      vec3 h = hash3(c);
      if (h.x > 0.15 + 0.75 * shaderValue) continue;
      vec2 drift = vec2(sin(time * (0.3 + h.y * 0.4) + h.z * 6.28), cos(time * (0.25 + h.z * 0.35) + h.y * 6.28));
      vec2 pos = (c + 0.5 + drift * 0.3) * cellSize;
      float blink = 0.5 + 0.5 * sin(time * (1.5 + h.y * 2.0) + h.x * 40.0);
      blink *= blink * blink;
      vec2 d = p - pos;
      float d2 = dot(d, d);
      vec3 glow = mix(vec3(0.7, 1.0, 0.3), vec3(1.0, 0.8, 0.3), h.z);
      float fade = 1.0 - smoothstep(0.25, 1.0, d2 / (0.25 * cellSize * cellSize));
      color += glow * (0.15 + 0.85 * blink) * fade * (0.00035 / (d2 + 0.00012) + 1.2 / (1.0 + d2 * 40000.0));
    }
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.1;
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}

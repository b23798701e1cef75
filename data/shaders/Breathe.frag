#version 150
// Soft cells that swell and sink like breathing: a cellular pattern whose scale pulses,
// stirred by a slow warp, each cell glowing in its own shifting colour.
uniform sampler2D tex;
uniform float pulseIntensity;
uniform float warpSpeed;
uniform float colorShift;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// Two random numbers per cell, without trigonometry (cheap on software renderers).
vec2 hash2(vec2 p) {
  vec3 q = fract(p.xyx * vec3(0.1031, 0.1030, 0.0973));
  q += dot(q, q.yzx + 33.33);
  return fract((q.xx + q.yz) * q.zy);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float breath = 0.5 + 0.5 * sin(time * 0.8);
  p *= 4.0 / (1.0 + 0.35 * pulseIntensity * breath);
  float t = time * warpSpeed * 0.05;
  p += 0.3 * vec2(sin(p.y * 1.3 + t * 3.0), cos(p.x * 1.1 - t * 2.0));

  // Cells: the nearest and second nearest of the wandering points.
  vec2 cell = floor(p), f = fract(p);
  float nearest = 8.0, second = 8.0;
  vec2 nearestId = vec2(0.0);
  for (int j = -1; j <= 1; j++)
    for (int i = -1; i <= 1; i++) {
      vec2 g = vec2(i, j);
      vec2 o = 0.5 + 0.4 * sin(t * 4.0 + 6.2831 * hash2(cell + g));
      float d = length(g + o - f);
      if (d < nearest) {
        second = nearest;
        nearest = d;
        nearestId = cell + g;
      } else if (d < second) {
        second = d;
      }
    }
  float edge = second - nearest;
  float hue = hash2(nearestId).x + colorShift * 0.5 + time * 0.02;
  vec3 tint = 0.55 + 0.45 * cos(6.2831 * (hue + vec3(0.0, 0.33, 0.67)));
  vec3 color = tint * (0.25 + 0.75 * smoothstep(0.0, 0.35, edge)) * (1.0 - 0.6 * nearest);
  color += vec3(1.0, 0.95, 0.9) * 0.15 * smoothstep(0.06, 0.0, edge) * breath;
  color *= 0.75 + 0.35 * breath;
  vec4 picture = texture(tex, texCoord + (f - 0.5) * 0.02);
  color = mix(color, color * 0.5 + picture.rgb * 0.6, picture.a * 0.5);
  outputColor = vec4(color, 1.0);
}

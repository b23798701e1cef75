#version 150
// The jump to light speed: stars in thin wedges around the centre rush outwards as streaks
// whose length grows with the speed, over a blue glow at the vanishing point.
uniform sampler2D tex;
uniform float speed;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }

float streaks(float angle, float r, float wedges, float seed) {
  float a = angle / 6.2831 * wedges;
  float wedge = floor(a);
  float across = abs(fract(a) - 0.5) * 2.0;
  float h = hash(wedge + seed);
  // Each star sits at a depth that runs from far to near; its radius grows as 1 / depth.
  float depth = fract(h * 7.0 - time * (0.1 + 0.3 * speed) * (0.6 + 0.4 * h));
  float head = 0.06 / max(depth, 0.001);
  float tail = 0.02 + 0.25 * speed * head;
  float along = smoothstep(head - tail, head, r) * smoothstep(head + 0.01, head, r);
  float thin = smoothstep(0.5 + 0.3 * h, 0.0, across);
  return along * thin * (0.3 + 0.7 * hash(wedge + seed + 5.0)) * smoothstep(1.0, 0.7, depth);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float r = length(p);
  float angle = atan(p.y, p.x) + 3.1416;
  float light = streaks(angle, r, 180.0, 0.0) + streaks(angle, r, 260.0, 31.0) * 0.8 + streaks(angle, r, 400.0, 77.0) * 0.6;
  vec3 color = mix(vec3(0.55, 0.7, 1.0), vec3(1.0), smoothstep(0.3, 1.0, light)) * light;
  color += vec3(0.2, 0.35, 0.9) * exp(-r * 5.0) * (0.4 + 0.2 * speed);
  color += vec3(0.9, 0.95, 1.0) * exp(-r * 40.0);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}

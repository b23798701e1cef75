#version 150
// A reactor core: a ring of glowing shapes orbiting a white-hot centre, each a colour of its own
// from three phase offsets, pulsing at the rate and turning against an inner ring.
uniform sampler2D tex;
uniform float shapeDistance;
uniform float speed;
uniform float time;
uniform vec2 dimensions;
uniform float u_count;
uniform float u_colorOffsetR;
uniform float u_colorOffsetG;
uniform float u_colorOffsetB;
uniform float u_rate;
uniform float u_rotationOffset;
in vec2 texCoord;
out vec4 outputColor;

// A square of side 2 r turned by the angle whose cosine and sine are turn, as a distance.
float box(vec2 p, float r, vec2 turn) {
  p = mat2(turn.x, -turn.y, turn.y, turn.x) * p;
  vec2 d = abs(p) - r;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  int count = int(clamp(u_count, 1.0, 50.0));
  float n = float(count);
  float spin = time * speed;
  vec3 color = vec3(0.0);
  // Sines and cosines of sums come from those of their parts (cos(a + b) = cos a cos b -
  // sin a sin b, and so on), so each shape needs those of its own angle only.
  vec2 clock = vec2(cos(time), sin(time));
  for (int ring = 0; ring < 2; ring++) {
    float direction = ring == 0 ? 1.0 : -1.6;
    float base = (0.2 + 0.12 * shapeDistance) * (ring == 0 ? 1.0 : 0.55);
    float offset = spin * direction + float(ring) * u_rotationOffset * 6.2831;
    // Only the three shapes nearest in angle are drawn sharply; the rest of the ring is a glow.
    float nearest = floor((atan(p.y, p.x) - offset) / 6.2831 * n + 0.5);
    // The tints' phases past the shape's angle, the same for the whole ring.
    vec3 phase = time * 0.5 + vec3(u_colorOffsetR, u_colorOffsetG, u_colorOffsetB) - offset;
    vec3 phaseCos = cos(phase), phaseSin = sin(phase);
    for (int j = -1; j <= 1; j++) {
      float index = mod(nearest + float(j), n);
      float k = index / n;
      float angle = k * 6.2831 + offset;
      float radius = base * (1.0 + 0.12 * sin(time * u_rate + k * 6.2831 * 3.0));
      vec2 turn = vec2(cos(angle), sin(angle));
      vec2 at = radius * turn;
      // Turned by twice the angle and then by time.
      vec2 twice = vec2(turn.x * turn.x - turn.y * turn.y, 2.0 * turn.x * turn.y);
      vec2 spun = vec2(twice.x * clock.x - twice.y * clock.y, twice.y * clock.x + twice.x * clock.y);
      float d = abs(box(p - at, 0.018 + 0.008 * float(1 - ring), spun));
      vec3 tint = 0.55 + 0.45 * (turn.x * phaseCos - turn.y * phaseSin);
      color += tint * 0.0016 / (d + 0.002);
    }
    color += vec3(0.5, 0.6, 0.9) * 0.006 * n / (abs(length(p) - base) * 40.0 + 1.0) * 0.2;
  }
  float r = length(p);
  color += vec3(1.0, 0.9, 0.75) * (0.004 / (r * r + 0.004)) * (0.8 + 0.2 * sin(time * u_rate * 2.0));
  color += vec3(0.3, 0.5, 1.0) * 0.2 * exp(-r * 7.0);
  color = 1.0 - exp(-color * 0.8);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.1;
  outputColor = vec4(color, 1.0);
}

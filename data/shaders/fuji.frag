#version 150
// A snow-capped volcano against a striped evening sun, two banks of cloud, and a glowing grid
// running from the shore to the horizon. It reads no input.
uniform vec2 dimensions;
uniform float time;
uniform vec2 cloud1;
uniform vec2 cloud2;
uniform float sunSize;
uniform float snowLevel;
uniform float gridDensity;
uniform float fujiSteepness;
uniform float gridAngle;
uniform float gridSquareSize;
in vec2 texCoord;
out vec4 outputColor;

const float Horizon = -0.12;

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

float fbm(vec2 p) {
  float sum = 0.0, amplitude = 0.5;
  for (int i = 0; i < 4; i++) {
    sum += amplitude * noise(p);
    p *= 2.1;
    amplitude *= 0.5;
  }
  return sum;
}

// A long bank of cloud; where.x slides it along (and the clock drifts it), where.y lifts it.
vec4 cloudBank(vec2 p, vec2 where, float height, float drift) {
  float x = p.x - where.x * 2.0 - time * drift;
  float y = p.y - height - where.y * 0.5;
  float body = fbm(vec2(x * 3.0, y * 9.0)) - 0.35 - abs(y) * 9.0 + 0.3 * sin(x * 2.0);
  float density = smoothstep(0.0, 0.15, body);
  vec3 lit = mix(vec3(0.55, 0.25, 0.5), vec3(1.0, 0.7, 0.6), smoothstep(-0.03, 0.04, y));
  return vec4(lit, density);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  vec3 color;

  if (p.y > Horizon) {
    float h = p.y - Horizon;
    color = mix(vec3(1.0, 0.45, 0.35), vec3(0.12, 0.04, 0.25), smoothstep(0.0, 0.55, h));
    // The sun with bands cut from its lower half that creep downwards.
    vec2 s = p - vec2(0.0, Horizon + sunSize * 0.45);
    float radius = sunSize * 0.5;
    float disc = smoothstep(radius, radius - 0.004, length(s));
    float band = s.y > 0.0 ? 1.0 : step(0.35 + 0.5 * (-s.y / radius), fract(s.y * 28.0 / max(radius, 0.05) * 0.25 + time * 0.4));
    vec3 sun = mix(vec3(1.0, 0.2, 0.45), vec3(1.0, 0.9, 0.3), smoothstep(-radius, radius, s.y));
    color = mix(color, sun, disc * band);
    color += vec3(1.0, 0.4, 0.5) * 0.25 * exp(-max(length(s) - radius, 0.0) * 7.0);

    vec4 far = cloudBank(p, cloud1, 0.25, 0.02);
    color = mix(color, far.rgb, far.a * 0.85);

    // The volcano: concave flanks, a flat crater top, a ragged snow cap.
    float flank = max(0.0, 1.0 - abs(p.x) * fujiSteepness * 2.2);
    float top = min(0.3 * pow(flank, 1.7), 0.27);
    float edge = top + 0.004 * noise(vec2(p.x * 80.0, 0.0));
    if (h < edge) {
      float shade = 0.75 + 0.25 * sign(-p.x) * (1.0 - flank);
      vec3 rock = mix(vec3(0.08, 0.05, 0.2), vec3(0.3, 0.15, 0.4), h / 0.3) * shade;
      float snowLine = 0.27 * (1.0 - clamp(snowLevel, -0.5, 1.0) * 0.9) - 0.015 + 0.02 * sin(p.x * 70.0) * sin(p.x * 23.0);
      float snow = smoothstep(snowLine, snowLine + 0.01, h);
      color = mix(rock, mix(vec3(0.95, 0.8, 0.9), vec3(1.0), h / 0.3) * shade, snow);
    }
    vec4 near = cloudBank(p, cloud2, 0.07, 0.05);
    color = mix(color, near.rgb, near.a * 0.9);
  } else {
    // The grid floor in perspective, turned by the grid angle, running towards the viewer.
    float depth = Horizon - p.y;
    float z = 0.25 / depth;
    float turn = (gridAngle - 1.0) * 0.6;
    vec2 g = vec2(p.x * z, z + time);
    g = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * g;
    g /= gridSquareSize * 0.5;
    vec2 f = abs(fract(g) - 0.5);
    float width = gridDensity * z * 2.0 + 0.01;
    float line = smoothstep(0.5 - width - 0.02, 0.5 - width, max(f.x, f.y));
    float fog = exp(-z * 0.12);
    color = vec3(0.06, 0.01, 0.12) + vec3(1.0, 0.2, 0.8) * line * fog;
    // The sun's reflection, broken up by the water.
    float glint = exp(-abs(p.x) * 12.0 / sunSize) * (0.5 + 0.5 * sin(depth * 120.0 + time * 3.0));
    color += vec3(1.0, 0.5, 0.4) * glint * 0.35 * smoothstep(0.6, 0.0, depth);
    color += vec3(1.0, 0.3, 0.6) * 0.25 * exp(-depth * 18.0);
  }
  outputColor = vec4(color, 1.0);
}

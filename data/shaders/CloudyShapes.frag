#version 150
// Clouds that take the shapes of a ball, a ring and a heart as they drift across a dusky sky,
// frayed at their edges by noise and lit from the upper left. "shaderValue" sets how fluffy
// (and how far from their shapes) they are.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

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
  for (int i = 0; i < 5; i++) {
    sum += amplitude * noise(p);
    p = p * 2.02 + vec2(3.1, 1.7);
    amplitude *= 0.5;
  }
  return sum;
}

float heart(vec2 p) {
  p.x = abs(p.x);
  p.y += 0.05;
  if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) * 0.16 - 0.056;
  vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y) * 0.16;
}

// The nearest of the three shapes, each sliding across the sky on its own lane.
float shapes(vec2 p) {
  float lane = time * 0.05;
  vec2 a = p - vec2(mod(lane + 0.2, 2.4) - 1.2, 0.12);
  vec2 b = p - vec2(mod(lane * 0.8 + 1.0, 2.4) - 1.2, -0.08);
  vec2 c = p - vec2(mod(lane * 0.65 + 1.8, 2.4) - 1.2, 0.2);
  float ball = length(a) - 0.14;
  float ring = abs(length(b * vec2(1.0, 1.5)) - 0.12) - 0.04;
  float love = heart((c + vec2(0.0, 0.08)) / 0.16);
  return min(ball, min(ring, love));
}

float density(vec2 p, float fluff) {
  float d = shapes(p * 0.6) / 0.6 + (fbm(p * 7.0 + vec2(time * 0.05, 0.0)) - 0.5) * (0.08 + 0.2 * fluff);
  return smoothstep(0.03 + 0.05 * fluff, -0.03, d);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float height = p.y + 0.5;
  vec3 sky = mix(vec3(1.0, 0.6, 0.45), vec3(0.25, 0.3, 0.6), smoothstep(0.0, 1.0, height));
  sky += vec3(1.0, 0.8, 0.5) * 0.3 * exp(-length(p - vec2(-0.3, -0.45)) * 3.0);

  float fluff = shaderValue;
  float body = density(p, fluff);
  // Light from the upper left: less cloud towards it means a lit side.
  float towardsLight = density(p + vec2(-0.02, 0.025), fluff);
  float lit = clamp(0.6 + (body - towardsLight) * 2.5, 0.2, 1.2);
  vec3 cloud = mix(vec3(0.55, 0.45, 0.6), vec3(1.0, 0.92, 0.85), lit);
  vec3 color = mix(sky, cloud, body);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, picture.rgb, picture.a * 0.2);
  outputColor = vec4(color, 1.0);
}

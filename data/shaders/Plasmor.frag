#version 150
// Plasma veined like marble: slow colour fields flow under sharp veins that fold with them.
// "beta" sets how much the veins meander, "gamma" how fine and bright they are.
uniform float beta;
uniform float gamma;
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
    p = p * 2.03 + vec2(4.1, 2.7);
    amplitude *= 0.5;
  }
  return sum;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2(texCoord.x * aspect, texCoord.y) * 2.5;
  float t = time * 0.1;
  float field = fbm(p + vec2(t, -t * 0.7));
  // The plasma beneath.
  float plasma = sin(p.x * 2.0 + t * 3.0) + sin(p.y * 2.5 - t * 2.0) + sin((p.x + p.y) * 1.5 + field * 4.0);
  vec3 base = 0.5 + 0.5 * cos(plasma * 1.2 + vec3(0.0, 0.8, 1.6) + t);
  base = mix(base, vec3(0.92, 0.88, 0.8), 0.45);
  // Veins: where a meandering wave crosses zero.
  float wave = sin(p.x * 3.0 + p.y * 1.5 + field * (2.0 + 10.0 * beta));
  float vein = pow(1.0 - abs(wave), 4.0 + 40.0 * gamma);
  vec3 veinColor = mix(vec3(0.1, 0.25, 0.3), vec3(0.9, 0.65, 0.2), 0.5 + 0.5 * sin(field * 6.0 + t));
  vec3 color = mix(base, veinColor, vein);
  color *= 0.8 + 0.3 * field;
  outputColor = vec4(color, 1.0);
}

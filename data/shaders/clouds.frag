#version 150
// Clouds blowing across a blue sky: a ridged layer gives the shapes, a soft one the body, and
// both are lit from above. It reads no input ("tex" is declared for the standard contract).
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float cloudscale;
uniform float clouddark;
uniform float cloudlight;
uniform float cloudcover;
uniform float cloudalpha;
uniform float skytint;
in vec2 texCoord;
out vec4 outputColor;

const mat2 Turn = mat2(1.6, 1.2, -1.2, 1.6);

// A random gradient per lattice point, without trigonometry (cheap on software renderers).
vec2 hash(vec2 p) {
  vec3 q = fract(p.xyx * vec3(0.1031, 0.1030, 0.0973));
  q += dot(q, q.yzx + 33.33);
  return -1.0 + 2.0 * fract((q.xx + q.yz) * q.zy);
}

// Gradient noise, -1 to 1.
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(dot(hash(i), f), dot(hash(i + vec2(1, 0)), f - vec2(1, 0)), u.x),
             mix(dot(hash(i + vec2(0, 1)), f - vec2(0, 1)), dot(hash(i + vec2(1, 1)), f - vec2(1, 1)), u.x), u.y);
}

float layer(vec2 p, float drift, bool ridged) {
  float sum = 0.0, weight = 0.7;
  for (int i = 0; i < 5; i++) {
    float n = noise(p);
    sum += weight * (ridged ? abs(n) : n);
    p = Turn * p + drift;
    weight *= 0.6;
  }
  return sum;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2(texCoord.x * aspect, 1.0 - texCoord.y);
  float t = time * 0.03;
  vec2 p = uv * cloudscale;

  float shape = 1.0 - layer(p - vec2(t, 0.0), t, true);
  float body = layer(p * 1.6 - vec2(t * 2.0, 0.0), t * 0.5, false);
  float detail = layer(p * 3.2 - vec2(t * 3.0, 0.0), t, false);
  float density = (shape * 0.6 + body * 0.8 + detail * 0.2) + cloudcover;
  density = clamp(density * (0.5 + 0.5 * shape), 0.0, 1.0);

  vec3 sky = mix(vec3(0.4, 0.7, 1.0), vec3(0.15, 0.35, 0.75), uv.y);
  vec3 cloud = vec3(1.1, 1.1, 0.95) * clamp(clouddark + cloudlight * detail + 0.3 * body, 0.0, 1.2);
  // Thinner edges fall into shadow, thicker cores glow.
  cloud = mix(vec3(0.55, 0.6, 0.7) * clouddark, cloud, smoothstep(0.1, 0.7, density));
  sky = mix(sky, sky * 0.75 + cloud * 0.25, skytint);
  vec3 color = mix(sky, cloud, clamp(cloudalpha * 0.1 * density * density * 3.0, 0.0, 1.0));
  outputColor = vec4(color, 1.0);
}

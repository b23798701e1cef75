#version 150
// A young sun glowing through swirling nebula, with layers of stars flying outwards past it.
// "shaderValue" thickens the nebula; the "u_" uniforms shape the sun and the stars.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
uniform float u_warp;
uniform float u_sunSize;
uniform vec3 u_sunColor;
uniform float u_sunSpread;
uniform float u_starCount;
uniform float u_starScale;
uniform float u_starBrightness;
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
    p = p * 2.1 + vec2(1.3, 7.1);
    amplitude *= 0.5;
  }
  return sum;
}

// One layer of stars at a depth that runs from far to near.
float starLayer(vec2 p, float depth, float seed) {
  vec2 q = p * mix(20.0, 2.0, depth) / max(u_starScale, 0.05) + seed * 17.0;
  vec2 cell = floor(q);
  float h = hash(cell + seed);
  vec2 at = vec2(hash(cell + 1.7 + seed), hash(cell + 4.3 + seed)) * 0.6 + 0.2;
  float d = length(fract(q) - at);
  float size = 0.02 + 0.05 * depth;
  return step(0.6, h) * smoothstep(size, 0.0, d) * smoothstep(0.0, 0.2, depth) * smoothstep(1.0, 0.8, depth);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  // Swirl space around the sun for the nebula.
  float r = length(p);
  float swirl = u_warp * 20.0 / (r + 0.3);
  vec2 q = mat2(cos(swirl), -sin(swirl), sin(swirl), cos(swirl)) * p;
  float gas = fbm(q * 3.0 + vec2(time * 0.03, -time * 0.02));
  float wisps = fbm(q * 6.0 + gas * 2.0 - time * 0.05);
  vec3 nebula = mix(vec3(0.1, 0.02, 0.2), vec3(0.2, 0.4, 0.8), wisps) * gas * (0.4 + 1.6 * shaderValue);
  nebula += vec3(0.8, 0.3, 0.5) * pow(wisps, 3.0) * shaderValue;

  vec3 sun = u_sunColor * u_sunSize * 0.0008 / (pow(r, 1.0 + 1.0 / u_sunSpread) + 0.002);
  sun = min(sun, vec3(4.0));

  float stars = 0.0;
  int layers = int(clamp(u_starCount, 0.0, 15.0));
  for (int i = 0; i < 15; i++) {
    if (i >= layers) break;
    float depth = fract(float(i) / max(float(layers), 1.0) + time * 0.05);
    stars += starLayer(p, depth, float(i));
  }
  vec3 color = nebula + sun + vec3(0.9, 0.95, 1.0) * stars * u_starBrightness;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.2), 1.0);
}

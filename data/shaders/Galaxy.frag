#version 150
// A night sky over dark hills: a tilted spiral galaxy, two layers of twinkling stars and a moon
// in its phase, seen from a camera that drifts slowly sideways.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float colorScale;
uniform float starCount;
uniform float moonPhase;
uniform float skyBrightness;
uniform float galaxyScale;
uniform float cameraSpeed;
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
  for (int i = 0; i < 4; i++) {
    sum += amplitude * noise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    amplitude *= 0.5;
  }
  return sum;
}

// One star per cell, present by the density, twinkling on its own beat.
float stars(vec2 p, float density, float seed) {
  vec2 cell = floor(p);
  float h = hash(cell + seed);
  if (h > density * 0.18) return 0.0;
  vec2 at = vec2(hash(cell + seed + 3.1), hash(cell + seed + 7.7)) * 0.7 + 0.15;
  float d = length(fract(p) - at);
  float twinkle = 0.6 + 0.4 * sin(time * (1.5 + 3.0 * h) + h * 40.0);
  return smoothstep(0.09, 0.0, d) * twinkle * (0.4 + 0.6 * hash(cell + seed + 1.9));
}

vec3 galaxy(vec2 p) {
  // A disc seen at a slant: rotate, then squash.
  float c = cos(0.45), s = sin(0.45);
  vec2 q = mat2(c, -s, s, c) * p / galaxyScale;
  q.y *= 2.6;
  float r = length(q);
  float a = atan(q.y, q.x);
  // Two logarithmic arms winding slowly.
  float arms = pow(0.5 + 0.5 * cos(2.0 * a - 5.0 * log(r + 0.02) + time * 0.05), 3.0);
  float dust = fbm(q * 7.0 + vec2(time * 0.01, 0.0));
  float glow = exp(-r * 3.2) * (0.35 + 0.9 * arms * dust) + 1.4 * exp(-r * 18.0);
  // Dark lanes along the arms.
  if (r < 1.2) glow *= 1.0 - 0.55 * smoothstep(0.55, 0.75, fbm(q * 12.0 - 3.0)) * smoothstep(0.05, 0.2, r);
  vec3 core = vec3(1.0, 0.9, 0.7);
  vec3 arm = mix(vec3(0.35, 0.45, 1.0), vec3(0.9, 0.35, 0.7), dust);
  return mix(arm, core, exp(-r * 6.0)) * glow;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  vec2 camera = vec2(time * 0.015 * cameraSpeed, 0.02 * sin(time * 0.07 * cameraSpeed));

  float height = p.y + 0.5;
  vec3 sky = mix(vec3(0.06, 0.04, 0.14), vec3(0.0, 0.01, 0.05), height) * skyBrightness;
  sky += vec3(0.10, 0.06, 0.16) * exp(-height * 6.0) * skyBrightness;

  vec3 color = sky + galaxy(p + vec2(-0.25, -0.12) + camera * 0.3) * (0.4 + 0.6 * skyBrightness);
  float starLight = stars((p + camera) * 55.0, starCount, 0.0) + 0.6 * stars((p + camera * 0.5) * 120.0, starCount, 17.0);
  color += vec3(0.85, 0.9, 1.0) * starLight;

  // The moon: a lit disc with a shadow disc sliding across it as the phase runs.
  vec2 m = p - vec2(-0.5 * aspect + 0.35, 0.28) + camera * 0.1;
  float radius = 0.075;
  float disc = smoothstep(radius, radius - 0.004, length(m));
  float shadow = smoothstep(radius, radius - 0.01, length(m - vec2(moonPhase * 2.0 * radius, 0.0)));
  float lit = disc * (moonPhase > 0.001 ? 1.0 - shadow : 1.0);
  vec3 moon = vec3(0.95, 0.93, 0.85) * (lit > 0.0 ? 0.75 + 0.25 * fbm(m * 40.0) : 1.0);
  color = mix(color, moon, lit) + vec3(0.5, 0.5, 0.45) * exp(-length(m) * 14.0) * 0.25 * (1.0 - moonPhase * 0.7);

  // Colour scale: 0 is grey, 1 natural, 2 vivid.
  float grey = dot(color, vec3(0.299, 0.587, 0.114));
  color = max(mix(vec3(grey), color, colorScale), 0.0);

  // Hills in silhouette.
  float hillX = (p.x + camera.x * 2.0) * 2.5;
  float hills = -0.36 + 0.04 * noise(vec2(hillX, 1.0)) + 0.02 * noise(vec2(hillX * 2.3, 4.0)) + 0.03 * sin(p.x * 3.0 + camera.x * 6.0);
  color = mix(color, vec3(0.01, 0.01, 0.03), smoothstep(hills + 0.004, hills, p.y));

  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}

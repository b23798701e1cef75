#version 150
// Tilted rings of particles orbiting in depth over a field of stars; nearer particles are
// larger and brighter. "ringCount" may be fractional: the outermost ring fades in with it.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float particleSize;
uniform float ringCount;
uniform float colorVariation;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  const float TAU = 6.28318;
  const int Particles = 28;
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  vec2 star = floor(texCoord * dimensions / 2.0);
  vec3 color = vec3(0.01, 0.01, 0.03) + vec3(step(0.996, hash(star)) * 0.8);
  color += vec3(0.15, 0.05, 0.25) * exp(-length(p) * 3.0) * 0.5;
  float rings = clamp(ringCount, 1.0, 10.0);
  for (int i = 0; i < 10; i++) {
    float fi = float(i);
    float fade = clamp(rings - fi, 0.0, 1.0);
    if (fade <= 0.0) break;
    float radius = 0.12 + 0.045 * fi;
    float tilt = 1.1 + 0.25 * sin(fi * 1.7);
    float spin = fi * 0.8 + time * 0.05;
    float speed = (0.6 - 0.04 * fi) * (mod(fi, 2.0) == 0.0 ? 1.0 : -0.8);
    vec3 ringColor = palette(0.6 + fi / 10.0 * colorVariation + time * 0.02);
    for (int j = 0; j < Particles; j++) {
      float a = float(j) / float(Particles) * TAU + time * speed;
      vec3 q = vec3(cos(a) * radius, sin(a) * radius, 0.0);
      // Tip the ring back, then turn it in the picture plane.
      q = vec3(q.x, q.y * cos(tilt), q.y * sin(tilt));
      q.xy = vec2(q.x * cos(spin) - q.y * sin(spin), q.x * sin(spin) + q.y * cos(spin));
      float perspective = 1.0 / (1.0 + q.z * 1.5);
      vec2 screen = q.xy * perspective;
      float size = particleSize * 0.25 * perspective;
      float d = length(p - screen);
      vec3 tint = mix(ringColor, palette(float(j) / float(Particles) + fi * 0.3), colorVariation * 0.5);
      color += tint * fade * perspective * size * size / (d * d + size * size * 0.05) * 0.25;
    }
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}

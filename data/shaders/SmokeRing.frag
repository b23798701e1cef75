#version 150
// A ring of smoke curling around itself; "radius" sizes it, "colorFactor" tints it.
uniform sampler2D tex;
uniform float radius;
uniform float colorFactor;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

float fbm(vec2 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 4; i++) {
    v += a * noise(p);
    p = p * 2.03 + 1.7;
    a *= 0.5;
  }
  return v;
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  float r = length(p);
  float a = atan(p.y, p.x);
  // Swirl the smoke along the ring.
  vec2 q = vec2(cos(a), sin(a)) * (r * 3.0) + vec2(time * 0.3, -time * 0.2);
  float n = fbm(q + fbm(q * 1.5 - time * 0.2) * 2.0);
  float ringRadius = 0.3 * radius + 0.05;
  float ring = exp(-pow((r - ringRadius - (n - 0.5) * 0.15) * 9.0, 2.0));
  float smoke = ring * (0.4 + n);
  vec3 tint = 0.5 + 0.5 * cos(6.2831 * (colorFactor * 0.5 + n * 0.3 + vec3(0.0, 0.33, 0.67)));
  vec3 color = mix(vec3(0.85, 0.88, 0.95), tint, clamp(abs(colorFactor) * 0.5 + 0.3, 0.0, 1.0)) * smoke;
  color += vec3(0.02, 0.02, 0.05);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color + picture.rgb * 0.3 * (1.0 - smoke), picture.a);
  outputColor = vec4(color, 1.0);
}

#version 150
// Flying down a tunnel of drifting cloud. "shaderValue" tints the cloud from cold to warm.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), u.x), u.y);
}

float fbm(vec2 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 3; i++) {
    v += a * noise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    a *= 0.5;
  }
  return v;
}

void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0);
  p += 0.08 * vec2(sin(time * 0.5), cos(time * 0.4));
  float r = length(p);
  float angle = atan(p.y, p.x) / 6.2831;
  // The tunnel wall: the angle as a point on a circle (no seam), depth along the tunnel.
  float depthAlong = 0.35 / max(r, 0.01) + time * 0.9;
  float turn = angle * 6.2831 + time * 0.1;
  float cloud = fbm(vec2(cos(turn), sin(turn)) * 1.6 + vec2(0.0, depthAlong));
  float depth = smoothstep(0.0, 0.45, r);
  vec3 cold = vec3(0.25, 0.45, 1.0), warm = vec3(1.0, 0.45, 0.2);
  vec3 tint = mix(cold, warm, shaderValue);
  vec3 deep = mix(vec3(0.5, 0.1, 0.6), vec3(0.1, 0.3, 0.6), shaderValue);
  float c = smoothstep(0.25, 0.85, cloud);
  vec3 color = mix(deep * 0.3, tint * 1.4, c) * depth + vec3(0.9, 0.95, 1.0) * exp(-r * 10.0) * 0.9;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}

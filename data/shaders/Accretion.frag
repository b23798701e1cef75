#version 150
// A disc of hot matter spiralling into a black hole, its far side lensed over the top.
// "shaderValue" sets how hot the disc burns.
uniform sampler2D tex;
uniform float shaderValue;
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

vec3 disc(vec2 q, float heat) {
  float r = length(q);
  if (r < 0.25 || r > 1.2) return vec3(0.0);
  float a = atan(q.y, q.x);
  // Inner parts orbit faster; streaks of gas follow the orbit.
  float swirl = a + time * 0.8 / (r * r + 0.1);
  float gas = noise(vec2(swirl * 3.0, r * 12.0)) * 0.6 + noise(vec2(swirl * 7.0, r * 30.0)) * 0.4;
  float falloff = smoothstep(1.2, 0.5, r) * smoothstep(0.25, 0.35, r);
  vec3 hot = mix(vec3(1.0, 0.35, 0.05), vec3(1.0, 0.9, 0.7), smoothstep(0.8, 0.3, r) * heat);
  return hot * gas * falloff * (1.0 + 2.0 * heat);
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 2.2;
  float heat = shaderValue;
  float r = length(p);
  // The disc seen from just above its plane.
  vec2 planar = vec2(p.x, p.y / 0.25);
  vec3 color = p.y < 0.0 || length(planar) > 0.3 ? disc(planar, heat) : vec3(0.0);
  // The far side of the disc bent up over the hole.
  float ringR = 0.34;
  float halo = exp(-pow((r - ringR) * 25.0, 2.0));
  color += vec3(1.0, 0.6, 0.25) * halo * (0.6 + 0.6 * heat) * (0.7 + 0.3 * noise(vec2(atan(p.y, p.x) * 4.0 + time, 1.0)));
  // The event horizon.
  color *= smoothstep(0.27, 0.3, r);
  // Faint stars.
  color += vec3(step(0.997, hash(floor(texCoord * dimensions * 0.5)))) * 0.6 * smoothstep(0.5, 0.8, r);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15 * smoothstep(0.3, 0.35, r);
  outputColor = vec4(color, 1.0);
}

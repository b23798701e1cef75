#version 150
// A wall of fire: tongues of flame rise from the bottom edge, licking and breaking apart in
// turbulent noise, white-hot at the roots and smoky red at the tips. "shaderValue" sets how
// high and fiercely they burn.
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
    p = p * 2.0 + vec2(0.0, -time * 1.5);
    amplitude *= 0.5;
  }
  return sum;
}

vec3 heat(float t) {
  t = clamp(t, 0.0, 1.0);
  return vec3(smoothstep(0.0, 0.45, t), smoothstep(0.3, 0.8, t), smoothstep(0.7, 1.0, t));
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2(texCoord.x * aspect, 1.0 - texCoord.y);
  // Rising, swaying noise.
  vec2 q = vec2(uv.x * 3.0, uv.y * 2.0 - time * 2.0);
  q.x += 0.3 * sin(uv.y * 4.0 + time * 1.3);
  float turbulence = fbm(q);
  float tongues = 0.5 + 0.5 * sin(uv.x * 9.0 + fbm(q * 0.5) * 4.0);
  float reach = 0.35 + 0.6 * shaderValue;
  float flame = (1.0 - uv.y / reach) * (0.6 + 0.6 * tongues) + turbulence * 0.9 - 0.45;
  vec3 color = heat(flame * 1.1);
  // Smoke and embers above.
  color += vec3(0.12, 0.05, 0.03) * smoothstep(0.2, 0.9, turbulence) * smoothstep(0.2, 0.7, uv.y);
  float ember = step(0.985, hash(floor(vec2(uv.x * 60.0, uv.y * 60.0 - time * 20.0))));
  color += vec3(1.0, 0.5, 0.1) * ember * smoothstep(0.9, 0.2, uv.y) * shaderValue;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15 * (1.0 - clamp(flame, 0.0, 1.0));
  outputColor = vec4(color, 1.0);
}

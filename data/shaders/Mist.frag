#version 150
// Banks of mist drifting slowly across the picture, between "mainColor" in the thick of it and
// "secondaryColor" in the gaps. It runs on application time ("v_time").
uniform sampler2D tex;
uniform vec3 mainColor;
uniform vec3 secondaryColor;
uniform float v_time;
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
  for (int i = 0; i < 5; i++) {
    v += a * noise(p);
    p = p * 2.02 + vec2(1.3, 7.1);
    a *= 0.5;
  }
  return v;
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 3.0;
  float t = v_time * 0.15;
  vec2 q = vec2(fbm(p + vec2(t, 0.0)), fbm(p + vec2(5.2, 1.3) - t * 0.7));
  float mist = fbm(p + 2.0 * q + vec2(t * 0.5, -t * 0.3));
  vec3 color = mix(secondaryColor, mainColor, smoothstep(0.25, 0.85, mist));
  color *= 0.85 + 0.3 * q.x;
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}

#version 150
// Film scratches: thin streaks along one axis that jump every few frames, and dust between them.
uniform sampler2D tex;
uniform float amount;
uniform int direction;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
  // 0: vertical scratches across x; 1: horizontal ones across y.
  float across = direction == 1 ? texCoord.y : texCoord.x;
  float along = direction == 1 ? texCoord.x : texCoord.y;
  float size = direction == 1 ? dimensions.y : dimensions.x;
  float t = floor(time * 15.0);
  float streaks = 0.0;
  for (int i = 0; i < 6; i++) {
    float at = hash(t * 3.1 + float(i) * 17.0);
    float width = 1.5 / max(size, 1.0);
    float present = step(1.0 - (0.15 + amount * 0.85), hash(t + float(i) * 5.3));
    float fade = 0.6 + 0.4 * sin(along * 20.0 + float(i));
    streaks += present * fade * smoothstep(width, 0.0, abs(across - at));
  }
  vec4 source = texture(tex, texCoord);
  float dust = step(0.9995 - amount * 0.002, hash(dot(floor(texCoord * dimensions), vec2(1.0, 157.0)) + t));
  vec3 colour = mix(source.rgb, vec3(0.9), clamp(streaks + dust, 0.0, 1.0) * 0.8);
  outputColor = vec4(colour, source.a);
}

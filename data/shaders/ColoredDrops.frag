#version 150
// Drops falling on still water: rings spread from random points and fade, shaded between
// "color1" and "color2". "zoom" sets how many drops fall, "brightness" the light; "time"
// arrives already scaled by Speed.
uniform sampler2D tex;
uniform float zoom;
uniform float brightness;
uniform float time;
uniform vec2 dimensions;
uniform vec3 color1;
uniform vec3 color2;
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 uv = texCoord * vec2(aspect, 1.0) * (3.0 * zoom);
  vec2 cell = floor(uv);
  float height = 0.0;
  float light = 0.0;
  for (int y = -1; y <= 1; y++)
    for (int x = -1; x <= 1; x++) {
      vec2 id = cell + vec2(x, y);
      vec2 r = hash2(id);
      float phase = time * (0.6 + 0.4 * r.x) + r.y * 10.0;
      float age = fract(phase);
      // Each fall lands somewhere new in its cell.
      vec2 drop = id + 0.2 + 0.6 * hash2(id + floor(phase));
      float d = length(uv - drop);
      float radius = age * 1.3;
      float wave = sin((d - radius) * 28.0) * exp(-abs(d - radius) * 9.0) * (1.0 - age) * (1.0 - age);
      height += wave;
      light += exp(-d * 30.0) * smoothstep(0.15, 0.0, age) * 2.0;
    }
  vec3 water = mix(color1, color2, clamp(texCoord.y + height * 0.35, 0.0, 1.0));
  vec3 color = water * (0.35 + 0.5 * abs(height)) + mix(color2, vec3(1.0), 0.5) * max(height, 0.0) * 0.6;
  color += vec3(1.0) * light;
  color *= brightness;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}

#version 150
// Shafts of light from a drifting sun through moving haze; the input, darkened, is the occluder.
// "shaderValue" is the rays' strength.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) {
  n = fract(n * 0.1031);
  n *= n + 33.33;
  return fract(n * (n + n));
}

float noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(hash(i), hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = texCoord * vec2(aspect, 1.0);
  vec2 sun = vec2(aspect * (0.5 + 0.25 * sin(time * 0.2)), 0.12 + 0.05 * cos(time * 0.3));
  vec2 d = p - sun;
  float angle = atan(d.y, d.x);
  float r = length(d);
  float rays = 0.0;
  rays += noise(angle * 9.0 + time * 0.4) * 0.6;
  rays += noise(angle * 23.0 - time * 0.7) * 0.3;
  rays += noise(angle * 51.0 + time * 1.1) * 0.15;
  rays *= rays;
  // The input blocks light along the ray towards the sun.
  float shade = 0.0;
  for (int i = 1; i <= 4; i++) {
    vec2 q = texCoord - (d / vec2(aspect, 1.0)) * float(i) * 0.09;
    vec4 s = texture(tex, q);
    shade += dot(s.rgb, vec3(0.33)) * s.a;
  }
  float light = rays * (0.6 + shaderValue * 1.2) / (1.0 + r * 2.5) * (1.0 - shade / 4.0);
  float core = 0.03 / (r + 0.02);
  vec3 sky = mix(vec3(0.05, 0.07, 0.16), vec3(0.35, 0.18, 0.12), texCoord.y);
  vec3 color = sky + vec3(1.0, 0.85, 0.55) * (light + core * 0.4);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, picture.rgb * 0.5 + color * 0.5, picture.a * 0.5);
  color *= 1.4;
  outputColor = vec4(color / (1.0 + color), 1.0);
}

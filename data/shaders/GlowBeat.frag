#version 150
// A glowing orb that beats at 120 beats a minute (on its clock), throwing rings outwards on
// every beat. "shaderValue" shifts the colour.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0);
  float r = length(p);
  float beat = time * 2.0;
  float phase = fract(beat);
  float pulse = exp(-phase * 5.0);
  vec3 hue = 0.5 + 0.5 * cos(6.2831 * (shaderValue + vec3(0.0, 0.15, 0.3)));
  vec3 second = 0.5 + 0.5 * cos(6.2831 * (shaderValue + 0.5 + vec3(0.0, 0.15, 0.3)));
  float orb = 0.05 * (1.0 + pulse) / (r + 0.02);
  vec3 color = hue * orb;
  // The rings of the last three beats.
  for (int i = 0; i < 3; i++) {
    float age = phase + float(i);
    float radius = age * 0.22;
    float ring = exp(-abs(r - radius) * 60.0) * exp(-age * 1.2);
    color += mix(hue, second, float(i) / 2.0) * ring * 1.5;
  }
  float angle = atan(p.y, p.x);
  color += second * 0.15 * pulse * max(0.0, sin(angle * 8.0 + time)) * exp(-r * 4.0);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.3 * (1.0 - pulse * 0.5);
  outputColor = vec4(1.0 - exp(-color), 1.0);
}

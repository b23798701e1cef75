#version 150
// Electric eels: crackling ribbons of light swimming across the dark, each a travelling wave
// with a bright head and a fading tail. "shaderValue" turns their colour.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

float noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(hash(i), hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 uv = vec2(texCoord.x * aspect, texCoord.y);
  vec3 color = vec3(0.0, 0.01, 0.03);
  for (int i = 0; i < 6; i++) {
    float fi = float(i);
    float speed = 0.25 + 0.15 * hash(fi * 3.1);
    float span = aspect + 1.2;
    // The head swims across and wraps round; the body trails behind it.
    float head = mod(time * speed + hash(fi) * span, span) - 0.6;
    float behind = head - uv.x;
    float body = smoothstep(-0.02, 0.05, behind) * exp(-max(behind, 0.0) * 2.2);
    float lane = 0.15 + 0.7 * hash(fi * 7.7);
    float y = lane + 0.08 * sin(uv.x * 9.0 - time * 4.0 * speed + fi) + 0.03 * (noise(uv.x * 25.0 + time * 12.0 + fi * 5.0) - 0.5);
    float d = abs(uv.y - y);
    float crackle = 0.6 + 0.8 * noise(uv.x * 40.0 - time * 30.0 + fi * 13.0);
    vec3 tint = palette(shaderValue + 0.55 + fi * 0.06);
    color += tint * body * crackle * (0.0025 / (d + 0.0025) * 0.6 + smoothstep(0.004, 0.0, d));
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.25;
  outputColor = vec4(1.0 - exp(-color * 1.4), 1.0);
}

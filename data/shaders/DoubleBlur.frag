#version 150
// One axis of a separable Gaussian blur: direction 0 horizontal, 1 vertical. The vertical
// pass applies the brightness, so it counts once.
uniform sampler2D tex;
uniform float amount;
uniform float brightness;
uniform vec2 dimensions;
uniform int direction;
in vec2 texCoord;
out vec4 outputColor;

const int TAPS = 12;

void main() {
  float radius = max(amount, 0.0);
  vec4 color;
  if (radius < 0.5) {
    color = texture(tex, texCoord);
  } else {
    vec2 axis = direction == 0 ? vec2(1.0 / dimensions.x, 0.0) : vec2(0.0, 1.0 / dimensions.y);
    float sigma = radius / 2.0;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -TAPS; i <= TAPS; i++) {
      float x = float(i) * radius / float(TAPS);
      float weight = exp(-0.5 * x * x / (sigma * sigma));
      sum += texture(tex, texCoord + axis * x) * weight;
      total += weight;
    }
    color = sum / total;
  }
  float gain = direction == 1 ? brightness : 1.0;
  outputColor = vec4(color.rgb * gain, color.a);
}

#version 150
// A pixel-art equaliser over a dance floor: columns of fat pixels light up to the spectrum in
// party colours, the top pixel of each column white, the floor tiles pulsing with the bass.
// "amount" sets the pixel size and the floor's brightness.
uniform sampler2D tex;
uniform float amount;
uniform float audio[256];
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  float pixel = mix(24.0, 6.0, clamp(amount, 0.0, 1.0));
  vec2 fragment = texCoord * dimensions;
  fragment.y = dimensions.y - fragment.y;
  vec2 cell = floor(fragment / pixel);
  vec2 local = fract(fragment / pixel);
  vec2 cells = max(floor(dimensions / pixel), vec2(1.0));
  float inside = step(0.1, local.x) * step(0.1, local.y);
  // Columns mirrored about the middle, the bass in the centre.
  float column = abs(cell.x + 0.5 - cells.x * 0.5) / (cells.x * 0.5);
  float level = spectrum(column);
  float bass = spectrum(0.04);
  float idle = 1.0 + floor(1.5 + 1.5 * sin(time * 2.5 - column * 6.0));
  float height = max(floor(level * cells.y * 0.9), idle);
  vec3 color;
  if (cell.y < height) {
    color = palette(cell.y / cells.y * 0.8 + time * 0.15 + column * 0.3) * 1.1;
  } else if (cell.y == height) {
    color = vec3(1.0);
  } else {
    float checker = mod(cell.x + cell.y, 2.0);
    float pulse = 0.1 + 0.25 * bass * checker + 0.05 * sin(time * 3.0 + cell.x * 0.4);
    color = palette(time * 0.1 + checker * 0.5) * pulse * (0.5 + amount);
  }
  vec4 picture = texture(tex, texCoord);
  color = mix(color * inside, picture.rgb, picture.a * 0.1);
  outputColor = vec4(color, 1.0);
}

#version 150
// A coarse blur from two rings of samples; radius 1 reaches about 4 pixels.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float radius;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 pixel = 4.0 * radius / dimensions;
  vec4 sum = texture(tex, texCoord);
  float total = 1.0;
  for (int ring = 1; ring <= 2; ring++) {
    for (int i = 0; i < 8; i++) {
      float angle = 6.2831853 * (float(i) + 0.5 * float(ring)) / 8.0;
      sum += texture(tex, texCoord + vec2(cos(angle), sin(angle)) * pixel * float(ring));
      total += 1.0;
    }
  }
  outputColor = sum / total;
}

#version 150
// An early home computer: big square pixels, gamma, and a 16-colour palette reached through an
// ordered 4 x 4 dither.
uniform sampler2D tex;
uniform float shaderValue;
uniform float gamma;
uniform float pixelSize;
uniform float ditherAmount;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const vec3 palette[16] = vec3[16](
    vec3(0.0), vec3(0.0, 0.0, 0.67), vec3(0.0, 0.67, 0.0), vec3(0.0, 0.67, 0.67),
    vec3(0.67, 0.0, 0.0), vec3(0.67, 0.0, 0.67), vec3(0.67, 0.33, 0.0), vec3(0.67),
    vec3(0.33), vec3(0.33, 0.33, 1.0), vec3(0.33, 1.0, 0.33), vec3(0.33, 1.0, 1.0),
    vec3(1.0, 0.33, 0.33), vec3(1.0, 0.33, 1.0), vec3(1.0, 1.0, 0.33), vec3(1.0));

float bayer(vec2 p) {
  int x = int(mod(p.x, 4.0)), y = int(mod(p.y, 4.0));
  int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
  return float(m[y * 4 + x]) / 16.0 - 0.5;
}

void main() {
  float size = max(pixelSize, 1.0);
  vec2 cell = floor(texCoord * dimensions / size);
  vec2 uv = (cell + 0.5) * size / max(dimensions, vec2(1.0));
  vec4 source = texture(tex, uv);
  vec3 colour = pow(max(source.rgb, 0.0), vec3(1.0 / max(gamma, 0.01)));
  colour += bayer(cell) * ditherAmount * (0.2 + shaderValue * 0.3);
  vec3 best = palette[0];
  float bestDistance = 1e9;
  for (int i = 0; i < 16; i++) {
    vec3 d = colour - palette[i];
    float distance = dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = palette[i];
    }
  }
  outputColor = vec4(best, source.a);
}

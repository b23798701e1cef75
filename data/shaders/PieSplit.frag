#version 150

// Equal pie segments around the centre, one per connected input in slot order, clockwise from
// twelve o'clock, with a thin dark border between them.
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform sampler2D tex3;
uniform sampler2D tex4;
uniform sampler2D tex5;
uniform sampler2D tex6;
uniform sampler2D tex7;
uniform sampler2D tex8;
uniform sampler2D tex9;
uniform sampler2D tex10;
uniform int tex1_active;
uniform int tex2_active;
uniform int tex3_active;
uniform int tex4_active;
uniform int tex5_active;
uniform int tex6_active;
uniform int tex7_active;
uniform int tex8_active;
uniform int tex9_active;
uniform int tex10_active;
uniform vec2 dimensions;

in vec2 texCoord;
out vec4 outputColor;

vec4 sampleInput(int n, vec2 uv) {
  if (n == 0) return texture(tex1, uv);
  if (n == 1) return texture(tex2, uv);
  if (n == 2) return texture(tex3, uv);
  if (n == 3) return texture(tex4, uv);
  if (n == 4) return texture(tex5, uv);
  if (n == 5) return texture(tex6, uv);
  if (n == 6) return texture(tex7, uv);
  if (n == 7) return texture(tex8, uv);
  if (n == 8) return texture(tex9, uv);
  return texture(tex10, uv);
}

void main() {
  int connected[10] = int[10](tex1_active, tex2_active, tex3_active, tex4_active, tex5_active, tex6_active,
                           tex7_active, tex8_active, tex9_active, tex10_active);
  int count = 0;
  for (int i = 0; i < 10; i++) count += connected[i] != 0 ? 1 : 0;
  if (count == 0) {
    outputColor = vec4(0.0);
    return;
  }
  vec2 p = (texCoord - 0.5) * dimensions;
  // Clockwise from the top: texCoord's t grows downwards.
  float turn = fract(atan(p.x, -p.y) / 6.28318530718 + 1.0);
  float segment = turn * float(count);
  int wanted = min(int(segment), count - 1);
  int n = 0;
  for (int i = 0, seen = 0; i < 10; i++) {
    if (connected[i] == 0) continue;
    if (seen == wanted) n = i;
    seen++;
  }
  vec4 color = sampleInput(n, texCoord);
  // Border: within a pixel and a half of a segment edge, measured along the arc.
  float edge = min(fract(segment), 1.0 - fract(segment)) / float(count) * 6.28318530718 * length(p);
  if (count > 1 && edge < 1.5 && length(p) > 1.0) color = vec4(0.0, 0.0, 0.0, 1.0);
  outputColor = color;
}

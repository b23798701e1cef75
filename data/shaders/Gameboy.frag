#version 150
// A hand-held console's screen: coarse pixels in four shades of green (grey when mode is 0),
// a pixel grid, and a screen texture over it when one is chosen.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform int mode;
uniform float time;
uniform float scale;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  // 160 x 144 screen pixels at scale 1; a larger scale makes the pixels coarser.
  vec2 grid = vec2(160.0, 144.0) / max(scale, 0.05);
  vec2 cell = floor(texCoord * grid);
  vec2 uv = (cell + 0.5) / grid;
  vec4 source = texture(tex, uv);
  float luma = dot(source.rgb, vec3(0.299, 0.587, 0.114));
  float shade = floor(clamp(luma, 0.0, 0.999) * 4.0);
  vec3 greens[4] = vec3[4](vec3(0.06, 0.22, 0.06), vec3(0.19, 0.38, 0.19), vec3(0.55, 0.67, 0.06), vec3(0.61, 0.74, 0.06));
  vec3 colour = mode == 1 ? greens[int(shade)] : vec3(shade / 3.0);
  // Dark gaps between the screen's pixels.
  vec2 inCell = fract(texCoord * grid);
  float gap = step(0.1, inCell.x) * step(0.1, inCell.y);
  colour *= 0.85 + 0.15 * gap;
  // The screen texture (black when none is chosen) lightens the glass a little.
  colour += texture(tex2, texCoord * 2.0).rgb * 0.15 * (0.9 + 0.1 * sin(time));
  outputColor = vec4(colour, source.a);
}

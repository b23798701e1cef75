#version 150

// Puts channel auxRGB of tex2 into channel mainRGB of tex, at the strength blend.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform int mainRGB;
uniform int auxRGB;
uniform float blend;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 color = texture(tex, texCoord);
  vec4 aux = texture(tex2, texCoord);
  int m = clamp(mainRGB, 0, 2);
  float swapped = aux[clamp(auxRGB, 0, 2)];
  color[m] = mix(color[m], swapped, blend);
  outputColor = color;
}

#version 150
// A console look: pixelFactor blocks across, colours cut to 5-6-5 bits.
uniform sampler2D tex;
uniform float pixelFactor;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 cells = vec2(pixelFactor, pixelFactor * dimensions.y / dimensions.x);
  vec2 uv = (floor(texCoord * cells) + 0.5) / cells;
  vec4 color = texture(tex, uv);
  vec3 levels = vec3(31.0, 63.0, 31.0);
  outputColor = vec4(floor(color.rgb * levels + 0.5) / levels, color.a);
}

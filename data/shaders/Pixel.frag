#version 150
// Square blocks of size pixels, each the colour at its centre.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float size;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 block = vec2(max(size, 1.0)) / dimensions;
  vec2 centre = (floor(texCoord / block) + 0.5) * block;
  outputColor = texture(tex, min(centre, vec2(1.0)));
}

#version 150
// Painting with light: each pixel keeps the brightest colour it has seen.
uniform sampler2D newTex;
uniform sampler2D baseTex;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 fresh = texture(newTex, texCoord);
  vec4 base = texture(baseTex, texCoord);
  outputColor = max(base, fresh);
}

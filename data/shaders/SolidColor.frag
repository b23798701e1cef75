#version 150

// Recolours a picture, keeping its shape: colorMix 0 shows the picture, 1 the colour alone.
uniform sampler2D tex;
uniform vec4 color;
uniform float colorMix;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 picture = texture(tex, texCoord);
  outputColor = vec4(mix(picture.rgb, color.rgb, colorMix), picture.a * color.a);
}

#version 150

// Recolours a picture, keeping its shape: colorMix 0 shows the picture, 1 the colour alone;
// color.a scales the result's alpha. With colorTransparentPixels the see-through parts of the
// picture take the colour too, so an empty input gives a plain colour.
uniform sampler2D tex;
uniform vec4 color;
uniform float colorMix;
uniform int colorTransparentPixels;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 picture = texture(tex, texCoord);
  vec3 tinted = mix(picture.rgb, color.rgb, colorMix);
  if (colorTransparentPixels == 1) {
    outputColor = vec4(mix(color.rgb, tinted, picture.a), color.a);
  } else {
    outputColor = vec4(tinted, picture.a * color.a);
  }
}

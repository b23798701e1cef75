#version 150

// Shows tex through maskTex. The mask is the mask picture's brightness times its opacity, so a
// white-on-transparent icon and an opaque video frame both work; blend fades the mask in.
uniform sampler2D tex;
uniform sampler2D maskTex;
uniform float blend;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 color = texture(tex, texCoord);
  vec4 mask = texture(maskTex, texCoord);
  float amount = dot(mask.rgb, vec3(0.299, 0.587, 0.114)) * mask.a;
  outputColor = vec4(color.rgb, color.a * mix(1.0, amount, blend));
}

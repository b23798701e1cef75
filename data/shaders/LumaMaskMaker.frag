#version 150

// Keeps the pixels whose brightness lies between lower and upper (outside the band with flip);
// kept pixels show the input with drawTex, else opaque white. The rest turns transparent.
uniform sampler2D tex;
uniform float lower;
uniform float upper;
uniform int drawTex;
uniform int flip;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 color = texture(tex, texCoord);
  float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  bool inside = luma >= min(lower, upper) && luma <= max(lower, upper);
  if (flip != 0) inside = !inside;
  if (!inside || color.a <= 0.0) {
    outputColor = vec4(0.0);
    return;
  }
  outputColor = drawTex != 0 ? color : vec4(1.0);
}

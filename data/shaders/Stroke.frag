#version 150
// Strokes the opaque shapes of the picture: see-through pixels within weight pixels of a
// covered one take strokeColor. fineness is the number of directions sampled.
uniform sampler2D tex;
uniform float weight;
uniform vec2 dimensions;
uniform float fineness;
uniform vec4 strokeColor;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 color = texture(tex, texCoord);
  int directions = int(clamp(fineness, 1.0, 300.0));
  float coverage = 0.0;
  if (weight > 0.0) {
    for (int i = 0; i < directions; i++) {
      float angle = 6.2831853 * float(i) / float(directions);
      vec2 reach = vec2(cos(angle), sin(angle)) * weight / dimensions;
      coverage = max(coverage, texture(tex, texCoord + reach).a);
    }
  }
  float strokeAlpha = strokeColor.a * coverage;
  // The picture over its stroke.
  float alpha = color.a + strokeAlpha * (1.0 - color.a);
  vec3 rgb = alpha > 0.0 ? (color.rgb * color.a + strokeColor.rgb * strokeAlpha * (1.0 - color.a)) / alpha : vec3(0.0);
  outputColor = vec4(rgb, alpha);
}

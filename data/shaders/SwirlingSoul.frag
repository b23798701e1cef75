#version 150
// A glowing wisp swirling around "center" (0..2 on both axes, 1 the middle). "size" sets how far
// its arms reach.
uniform sampler2D tex;
uniform float time;
uniform float size;
uniform vec2 dimensions;
uniform vec2 center;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = (texCoord - center * 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float a = atan(p.y, p.x);
  vec3 color = vec3(0.0);
  // Three arms, each a spiral whose twist tightens towards the core.
  for (int i = 0; i < 3; i++) {
    float fi = float(i);
    float arm = a + fi * 2.0944 - log(r + 0.01) * 2.5 + time * (0.8 + 0.2 * fi);
    float wisp = pow(0.5 + 0.5 * cos(arm * 2.0), 6.0) * exp(-r * 6.0 / max(size, 0.05));
    color += wisp * (0.5 + 0.5 * cos(vec3(0.0, 2.0, 4.0) + fi * 1.3 + time * 0.3));
  }
  color += vec3(1.0, 0.9, 0.8) * 0.02 / (r + 0.02);
  color = 1.0 - exp(-color * 1.5);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}

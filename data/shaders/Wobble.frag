#version 150
// Sideways and vertical waves running through the picture.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float time;
uniform float speed;
uniform float amount;
in vec2 texCoord;
out vec4 outputColor;

// Mirrors coordinates that leave the picture back into it, so its edges do not smear.
vec2 mirrorEdges(vec2 uv) { return 1.0 - abs(1.0 - mod(uv, 2.0)); }

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  float t = time * speed * 3.0;
  vec2 uv = texCoord;
  vec2 offset = vec2(sin(uv.y * 11.0 + t) + 0.5 * sin(uv.y * 23.0 - t * 1.7),
                     cos(uv.x * 11.0 * aspect + t * 1.3) + 0.5 * cos(uv.x * 19.0 * aspect + t * 0.6));
  outputColor = texture(tex, mirrorEdges(uv + offset * 0.015 * amount));
}

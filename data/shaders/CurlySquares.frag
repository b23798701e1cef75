#version 150
// Nested squares curling into a spiral, each turned a little more than the one outside it.
// "size" zooms, "alpha", "beta" and "gamma" shape the curl, "color" tints the edges.
uniform sampler2D tex;
uniform vec3 color;
uniform float time;
uniform float size;
uniform float alpha;
uniform float beta;
uniform float gamma;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y / max(size, 0.05);
  float r = length(p);
  // The further in, the more each square is turned.
  float turn = alpha * log(r + 0.001) * gamma * 0.3 + time * 0.4 * beta;
  vec2 q = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * p;
  float square = max(abs(q.x), abs(q.y));
  float rings = fract(log(square + 0.001) * 3.0 - time * 0.3);
  float edge = smoothstep(0.0, 0.08, rings) * smoothstep(0.5, 0.4, rings);
  vec3 rainbow = 0.5 + 0.5 * cos(6.2831 * (floor(log(square + 0.001) * 3.0 - time * 0.3) * 0.11 + vec3(0.0, 0.33, 0.67)));
  vec3 c = mix(rainbow, color, 0.5 * max(max(color.r, color.g), color.b)) * edge;
  vec4 picture = texture(tex, texCoord);
  c = mix(c, c * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(c, 1.0);
}

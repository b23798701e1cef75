#version 150
// A turning lattice of eight-pointed stars: octagrams on a square grid, each spinning against
// its neighbours, outlined in glowing colour over a deep background. "shaderValue" sets how far
// the stars open.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// Distance to an eight-pointed star of outer radius r; m sets the depth of its notches.
float octagram(vec2 p, float r, float m) {
  float sector = 6.2831 / 8.0;
  float a = mod(atan(p.y, p.x), sector) - sector * 0.5;
  p = length(p) * vec2(cos(a), abs(sin(a)));
  vec2 tip = vec2(r, 0.0);
  vec2 notch = r * m * vec2(cos(sector * 0.5), sin(sector * 0.5));
  vec2 edge = notch - tip, w = p - tip;
  float h = clamp(dot(w, edge) / dot(edge, edge), 0.0, 1.0);
  float d = length(w - edge * h);
  return d * sign(edge.x * w.y - edge.y * w.x) * -1.0;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y) * 4.0;
  float spin = time * 0.2;
  p = mat2(cos(spin), -sin(spin), sin(spin), cos(spin)) * p;
  vec2 cell = floor(p + 0.5);
  vec2 q = p - cell;
  float direction = mod(cell.x + cell.y, 2.0) * 2.0 - 1.0;
  float turn = time * 0.6 * direction;
  q = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * q;
  float open = 0.4 + 0.45 * shaderValue;
  float d = octagram(q, 0.48, open);
  float inner = octagram(q, 0.3, open);
  vec3 hue = 0.5 + 0.5 * cos(6.2831 * (length(cell) * 0.08 - time * 0.05 + vec3(0.0, 0.33, 0.67)));
  vec3 color = vec3(0.02, 0.01, 0.06);
  color += hue * 0.25 * smoothstep(0.0, -0.2, d);
  color += hue * 0.02 / (abs(d) + 0.02);
  color += (1.0 - hue) * 0.01 / (abs(inner) + 0.015);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.2), 1.0);
}

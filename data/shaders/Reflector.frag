#version 150
// Light folded through a kaleidoscope of mirrors. "poly_u", "poly_v" and "poly_w" place the
// seed point between the mirrors, which changes the tiling from triangles to hexagons.
uniform sampler2D tex;
uniform float poly_u;
uniform float poly_v;
uniform float poly_w;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const float PI = 3.14159265;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 3.0;
  float t = time * 0.2;
  p = mat2(cos(t), -sin(t), sin(t), cos(t)) * p;
  // Fold into the fundamental triangle of a hexagonal mirror group.
  vec3 seed = normalize(vec3(poly_u, poly_v, poly_w) + 0.001);
  float folds = 0.0;
  for (int i = 0; i < 8; i++) {
    p = abs(p);
    vec2 n = vec2(cos(PI / 3.0), -sin(PI / 3.0));
    float d = dot(p, n);
    if (d < 0.0) {
      p -= 2.0 * d * n;
      folds += 1.0;
    }
    p -= vec2(0.5 + 0.2 * sin(time * 0.3), 0.0) * (0.6 + seed.x);
    p *= 1.25 + 0.15 * seed.y;
  }
  float edge = min(abs(p.y), abs(dot(p, vec2(0.866, 0.5)) - seed.z * 0.3));
  float line = exp(-abs(edge) * 6.0);
  vec3 color = 0.5 + 0.5 * cos(folds * 0.6 + time * 0.5 + vec3(0.0, 2.1, 4.2) + length(p) * 0.2);
  color = color * (0.2 + line * 1.2);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}

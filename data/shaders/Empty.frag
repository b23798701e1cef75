#version 150
// The Hilbert generator's program: a Hilbert curve of order 5 drawn through the picture, a bright
// pulse travelling along it. "color" (-1 to 2) turns its hue.
uniform sampler2D tex;
uniform float color;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const int Order = 5;

// Index along the curve of cell c in an n-by-n grid.
int hilbertIndex(ivec2 c, int n) {
  int d = 0;
  for (int s = n / 2; s > 0; s /= 2) {
    int rx = (c.x & s) > 0 ? 1 : 0;
    int ry = (c.y & s) > 0 ? 1 : 0;
    d += s * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) c = ivec2(n - 1) - c;
      c = c.yx;
    }
  }
  return d;
}

void main() {
  int size = 1 << Order;
  float n = float(size);
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = (texCoord - 0.5) * vec2(aspect, 1.0) / 0.9 + 0.5;
  vec3 background = vec3(0.03, 0.02, 0.06);
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
    outputColor = vec4(background, 1.0);
    return;
  }
  vec2 grid = uv * n;
  vec2 cell = floor(grid);
  vec2 f = fract(grid) - 0.5;
  float d = float(hilbertIndex(ivec2(cell), size));
  // Join the cell's centre to its neighbours along the curve.
  float line = 0.0;
  for (int k = 0; k < 4; k++) {
    vec2 o = k == 0 ? vec2(1, 0) : k == 1 ? vec2(-1, 0) : k == 2 ? vec2(0, 1) : vec2(0, -1);
    vec2 neighbour = cell + o;
    if (any(lessThan(neighbour, vec2(0.0))) || any(greaterThanEqual(neighbour, vec2(n)))) continue;
    if (abs(float(hilbertIndex(ivec2(neighbour), size)) - d) != 1.0) continue;
    vec2 along = o * clamp(dot(f, o), 0.0, 0.5);
    line = max(line, smoothstep(0.16, 0.08, length(f - along)));
  }
  line = max(line, smoothstep(0.16, 0.08, length(f)));
  float total = n * n;
  float pulse = fract(d / total - time * 0.1);
  vec3 hue = 0.5 + 0.5 * cos(6.2831 * (d / total + color * 0.5 + vec3(0.0, 0.33, 0.67)));
  vec3 c = mix(background, hue * (0.35 + 0.65 * pow(pulse, 8.0)) + pow(pulse, 40.0), line);
  vec4 picture = texture(tex, texCoord);
  c = mix(c, c + picture.rgb * 0.2, picture.a * (1.0 - line));
  outputColor = vec4(c, 1.0);
}

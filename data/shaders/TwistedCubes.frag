#version 150
// A vortex of cubes twisting into the distance. "spacing" is the gap between cubes, "shape"
// rounds them from spheres (0.5) to sharp cubes (1).
uniform sampler2D tex;
uniform float time;
uniform float shape;
uniform float spacing;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

mat2 rot(float a) { return mat2(cos(a), -sin(a), sin(a), cos(a)); }

float map(vec3 p) {
  p.xy *= rot(p.z * 0.15 + time * 0.3);
  float cell = 1.0;
  vec3 q = mod(p, cell) - 0.5 * cell;
  float size = 0.5 * cell - spacing * 0.5;
  vec3 d = abs(q) - size * shape;
  float box = length(max(d, 0.0)) + min(max(d.x, max(d.y, d.z)), 0.0);
  float ball = length(q) - size;
  return mix(ball, box, (shape - 0.5) * 2.0) - (1.0 - shape) * 0.1;
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  // On the twist's axis, where four columns of cubes meet: a gap at any time and for any shape, so the
  // march starts in open space rather than inside a cube.
  vec3 ro = vec3(0.0, 0.0, time * 1.5);
  vec3 rd = normalize(vec3(p, 1.0));
  rd.xy *= rot(time * 0.1);
  float t = 0.0;
  int steps = 0;
  for (int i = 0; i < 48; i++) {
    float d = map(ro + rd * t);
    if (d < 0.002 || t > 20.0) break;
    t += d;
    steps = i;
  }
  vec3 hit = ro + rd * t;
  float fog = exp(-t * 0.12);
  vec3 color = 0.5 + 0.5 * cos(hit.z * 0.3 + vec3(0.0, 2.0, 4.0) + time * 0.2);
  color *= (1.0 - float(steps) / 48.0) * fog;
  color += vec3(0.05, 0.0, 0.1) * (1.0 - fog);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}

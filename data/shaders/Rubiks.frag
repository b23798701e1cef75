#version 150
// A cube of coloured tiles tumbling in space, lit from the viewer, over the input.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

mat3 rotation(float a, float b) {
  float ca = cos(a), sa = sin(a), cb = cos(b), sb = sin(b);
  return mat3(cb, 0.0, -sb, 0.0, 1.0, 0.0, sb, 0.0, cb) * mat3(1.0, 0.0, 0.0, 0.0, ca, sa, 0.0, -sa, ca);
}

vec3 faceColor(vec3 n, vec2 cell) {
  // Each face scrambles its nine tiles among the six cube colours.
  vec3 palette[6] = vec3[6](vec3(1.0), vec3(1.0, 0.85, 0.0), vec3(0.9, 0.1, 0.1), vec3(1.0, 0.45, 0.0),
                            vec3(0.1, 0.35, 0.95), vec3(0.1, 0.75, 0.25));
  float face = n.x > 0.5 ? 0.0 : n.x < -0.5 ? 1.0 : n.y > 0.5 ? 2.0 : n.y < -0.5 ? 3.0 : n.z > 0.5 ? 4.0 : 5.0;
  float turn = floor(time * 0.5);
  float h = fract(sin(dot(cell + face * 7.0 + turn * 3.0, vec2(12.9898, 78.233))) * 43758.5453);
  return palette[int(mod(face + floor(h * 3.0), 6.0))];
}

void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0) * 2.0;
  mat3 r = rotation(time * 0.7, time * 0.5);
  vec3 ro = r * vec3(0.0, 0.0, -4.0);
  vec3 rd = r * normalize(vec3(p, 2.0));
  // Ray against the box |x| < 1.
  vec3 inv = 1.0 / rd;
  vec3 t0 = (-1.0 - ro) * inv, t1 = (1.0 - ro) * inv;
  vec3 tmin = min(t0, t1), tmax = max(t0, t1);
  float tn = max(max(tmin.x, tmin.y), tmin.z), tf = min(min(tmax.x, tmax.y), tmax.z);
  vec3 background = mix(vec3(0.05, 0.02, 0.12), vec3(0.15, 0.05, 0.25), texCoord.y);
  background += 0.1 * sin(vec3(0.0, 2.0, 4.0) + length(p) * 4.0 - time);
  vec4 picture = texture(tex, texCoord);
  background = mix(background, picture.rgb, picture.a * 0.5);
  if (tn > tf || tf < 0.0) {
    outputColor = vec4(background, 1.0);
    return;
  }
  vec3 hit = ro + rd * tn;
  vec3 n = step(vec3(0.999), abs(hit)) * sign(hit);
  vec2 uv = abs(n.x) > 0.5 ? hit.yz : abs(n.y) > 0.5 ? hit.xz : hit.xy;
  vec2 grid = (uv + 1.0) * 1.5;
  vec2 cell = floor(grid);
  vec2 f = fract(grid);
  float edge = smoothstep(0.0, 0.08, min(min(f.x, f.y), min(1.0 - f.x, 1.0 - f.y)));
  float light = 0.35 + 0.65 * max(dot(n, -rd), 0.0);
  outputColor = vec4(faceColor(n, cell) * edge * light, 1.0);
}

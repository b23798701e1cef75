#version 150
// A turning octahedron of tinted glass with glowing edges, found by intersecting the view ray
// with its eight face planes (no marching, so it stays cheap at any size).
uniform sampler2D tex;
uniform float time;
uniform int enableBackground;
uniform vec2 dimensions;
in vec2 texCoord;
flat in mat3 turn;
out vec4 outputColor;

// Entry and exit distances of the ray through |x| + |y| + |z| <= 1, and the entry normal.
bool hit(vec3 ro, vec3 rd, out float tNear, out float tFar, out vec3 normal) {
  tNear = -1e9;
  tFar = 1e9;
  normal = vec3(0.0);
  for (int i = 0; i < 8; i++) {
    vec3 n = vec3(((i & 1) == 0) ? 1.0 : -1.0, ((i & 2) == 0) ? 1.0 : -1.0, ((i & 4) == 0) ? 1.0 : -1.0);
    float denom = dot(n, rd);
    float dist = 1.0 - dot(n, ro);
    if (abs(denom) < 1e-6) {
      if (dist < 0.0) return false;
      continue;
    }
    float t = dist / denom;
    if (denom < 0.0) {
      if (t > tNear) { tNear = t; normal = n; }
    } else {
      tFar = min(tFar, t);
    }
  }
  return tNear < tFar && tFar > 0.0;
}

void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, -1.0) * 2.0;
  vec3 ro = turn * vec3(0.0, 0.0, 3.0);
  vec3 rd = turn * normalize(vec3(p, -2.6));

  vec3 previous = texture(tex, texCoord).rgb;
  vec3 back = mix(vec3(0.02, 0.03, 0.08), vec3(0.16, 0.05, 0.22), texCoord.y);
  back += 0.08 * vec3(0.3, 0.6, 1.0) * (1.0 - length(p) * 0.5);
  back = mix(back, previous, 0.05);
  vec4 color = enableBackground == 1 ? vec4(back, 1.0) : vec4(0.0);

  float tNear, tFar;
  vec3 normal;
  // Rays that miss its bounding sphere (most of the frame) skip the eight planes.
  float b = dot(ro, rd);
  bool nearby = b * b - dot(ro, ro) + 1.0 > 0.0;
  if (nearby && hit(ro, rd, tNear, tFar, normal)) {
    vec3 pos = ro + rd * tNear;
    vec3 n = normalize(normal);
    vec3 light = normalize(vec3(0.6, 0.8, 0.5));
    float diffuse = 0.45 + 0.75 * max(dot(n, light), 0.0);
    // Each face gets its hue from its normal, drifting with time.
    vec3 hue = 0.55 + 0.45 * cos(6.2831 * (dot(normal, vec3(0.13, 0.27, 0.41)) + time * 0.05) + vec3(0.0, 2.1, 4.2));
    float rim = pow(1.0 - abs(dot(n, rd)), 3.0);
    // The edges lie where one coordinate reaches zero on the surface.
    float edge = min(min(abs(pos.x), abs(pos.y)), abs(pos.z));
    float glow = smoothstep(0.06, 0.0, edge);
    float thickness = clamp(tFar - tNear, 0.0, 2.0);
    // Light pooling towards the lower vertex gives the glass some depth.
    float pool = 0.75 + 0.35 * (pos.y * 0.5 + 0.5);
    vec3 glass = hue * diffuse * pool * (0.7 + 0.3 * thickness) + rim * vec3(0.6, 0.8, 1.0);
    glass += glow * vec3(1.0, 0.95, 0.85);
    color = vec4(glass, 1.0);
  }
  outputColor = color;
}

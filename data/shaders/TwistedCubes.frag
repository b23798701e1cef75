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

// The cubes' distance at a point already turned by the twist.
float cubes(vec3 p) {
  float cell = 1.0;
  vec3 q = mod(p, cell) - 0.5 * cell;
  float size = 0.5 * cell - spacing * 0.5;
#ifdef SHARP_CUBES
  // shape is 1: the blend below weighs the sphere by 0 and adds 0, leaving the box.
  vec3 d = abs(q) - size;
  return length(max(d, 0.0)) + min(max(d.x, max(d.y, d.z)), 0.0);
#else
  vec3 d = abs(q) - size * shape;
  float box = length(max(d, 0.0)) + min(max(d.x, max(d.y, d.z)), 0.0);
  // mix(length(q) - size, box, weight) - (1 - shape) 0.1, the terms that are the same for
  // every pixel gathered.
  float weight = (shape - 0.5) * 2.0;
  return box * weight + (length(q) * (1.0 - weight) - (size * (1.0 - weight) + (1.0 - shape) * 0.1));
#endif
}

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  // On the twist's axis, where four columns of cubes meet: a gap at any time and for any shape, so the
  // march starts in open space rather than inside a cube.
  vec3 ro = vec3(0.0, 0.0, time * 1.5);
  vec3 rd = normalize(vec3(p, 1.0));
  rd.xy *= rot(time * 0.1);
  // The twist turns a point by 0.15 z + 0.3 time. The ray starts on the axis, so at distance t
  // the point is turned t rd.xy: by the angle at the start, the same all along the ray, and by
  // 0.15 rd.z t, which stays under half a turn before the march gives up at t = 20. Less a
  // quarter turn, that last angle lies within a quarter turn of zero, where short polynomials
  // give its sine and cosine to a millionth with no range reduction.
  vec2 start = rd.xy * rot(ro.z * 0.15 + time * 0.3);
  float quarters = 0.15 * rd.z / 1.5707963;
  // Every ray starts at the same point, so the first step is the same for all of them: taken
  // here, without the turn.
  float t = 0.0;
  int i = 0;
  float first = cubes(ro);
  if (first >= 0.002) {
    t = first;
    i = 1;
  }
  for (; i < 48; i++) {
    // Each step waits on the one before, so the polynomials go in two halves side by side and
    // the ray's length scales the start while they run, rather than one after another.
    float y = quarters * t - 1.0, y2 = y * y, y4 = y2 * y2;
    float s = (0.99999995 + y2 * -1.2336982) + y4 * ((0.25365071 + y2 * -0.020810571) + y4 * 0.00085816253);
    float c = -y * ((1.5707951 + y2 * -0.64592584) + y4 * (0.079500329 + y2 * -0.0043708004));
    float d = cubes(vec3((start * t) * mat2(c, -s, s, c), ro.z + rd.z * t));
    // The next step waits on this test: a compare of d alone, the test of t taken beside it.
    if (d < 0.002 || t > 20.0) break;
    t += d;
  }
  // The last step taken.
  int steps = max(i - 1, 0);
  vec3 hit = ro + rd * t;
  float fog = exp(-t * 0.12);
  vec3 color = 0.5 + 0.5 * cos(hit.z * 0.3 + vec3(0.0, 2.0, 4.0) + time * 0.2);
  color *= (1.0 - float(steps) / 48.0) * fog;
  color += vec3(0.05, 0.0, 0.1) * (1.0 - fog);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}

#version 150
// The picture built from isometric cubes: each hexagonal cell is one cube in the colour of the
// picture at its centre, lit from above. cubeSize grows the cubes.
uniform sampler2D tex;
uniform float cubeSize;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float size = 8.0 + max(cubeSize, 0.0) * 6.0;
  vec2 p = texCoord * dimensions / size;
  const vec2 lattice = vec2(1.0, 1.7320508);
  vec2 a = mod(p, lattice) - lattice * 0.5;
  vec2 b = mod(p - lattice * 0.5, lattice) - lattice * 0.5;
  vec2 local = dot(a, a) < dot(b, b) ? a : b;
  vec2 centre = (p - local) * size / dimensions;
  vec4 colour = texture(tex, clamp(centre, 0.0, 1.0));

  // Three faces of a pointy-topped hexagon: top (y towards the top row), left and right.
  float angle = degrees(atan(local.y, local.x));
  float light = angle < -30.0 && angle > -150.0 ? 1.15 : (angle >= 90.0 || angle <= -150.0 ? 0.8 : 0.55);
  // A dark seam along the cube's edges.
  float rim = smoothstep(0.47, 0.5, max(abs(local.x), dot(abs(local), vec2(0.5, 0.8660254))));
  outputColor = vec4(clamp(colour.rgb * light, 0.0, 1.0) * (1.0 - 0.6 * rim), colour.a);
}

#version 150
// The turn of the octahedron depends on time only: worked out per corner, not per pixel.
uniform mat4 modelViewProjectionMatrix;
uniform float time;
in vec4 position;
in vec2 texcoord;
out vec2 texCoord;
flat out mat3 turn;

void main() {
  texCoord = texcoord;
  gl_Position = modelViewProjectionMatrix * position;
  float a = time * 0.6, b = 0.22 + 0.12 * sin(time * 0.4);
  float ca = cos(a), sa = sin(a), cb = cos(b), sb = sin(b);
  mat3 y = mat3(ca, 0.0, -sa, 0.0, 1.0, 0.0, sa, 0.0, ca);
  mat3 x = mat3(1.0, 0.0, 0.0, 0.0, cb, sb, 0.0, -sb, cb);
  turn = x * y;
}

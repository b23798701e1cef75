#version 150
// The blobs move with time only, so their places are worked out once per corner here rather
// than once per pixel.
uniform mat4 modelViewProjectionMatrix;
uniform float time;
uniform vec2 dimensions;
in vec4 position;
in vec2 texcoord;
out vec2 texCoord;
flat out vec3 blobs[6];

void main() {
  texCoord = texcoord;
  gl_Position = modelViewProjectionMatrix * position;
  float aspect = dimensions.x / dimensions.y;
  for (int i = 0; i < 6; i++) {
    float fi = float(i);
    float rise = 0.5 - 0.55 * cos(time * (0.13 + 0.05 * fi) + fi * 1.9);
    float x = 0.42 * aspect * sin(fi * 2.3 + time * 0.11 * (1.0 + fi * 0.2));
    float radius = 0.1 + 0.04 * sin(fi * 1.7);
    blobs[i] = vec3(x, rise, radius * radius);
  }
}

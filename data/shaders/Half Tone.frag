#version 150
// Colour half-tone print: cyan, magenta and yellow dot screens at their own angles on white
// paper, each dot as large as its ink is strong. radius enlarges the screen; speed turns it.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float speed;
uniform float radius;
in vec2 texCoord;
out vec4 outputColor;

mat2 rotation(float a) { return mat2(cos(a), -sin(a), sin(a), cos(a)); }

// Coverage of one ink screen at pixel p: 1 inside a dot.
float screen(vec2 p, float angle, float cellSize, int channel) {
  mat2 turn = rotation(angle);
  vec2 q = turn * p;
  vec2 centre = (floor(q / cellSize) + 0.5) * cellSize;
  vec2 source = transpose(turn) * centre;
  vec3 rgb = texture(tex, clamp(source / dimensions, 0.0, 1.0)).rgb;
  float ink = 1.0 - rgb[channel];
  float dotRadius = sqrt(ink) * cellSize * 0.72;
  return 1.0 - smoothstep(dotRadius - 0.8, dotRadius + 0.8, length(q - centre));
}

void main() {
  vec2 p = texCoord * dimensions;
  float cellSize = 5.0 + radius * 2.5;
  float turn = time * speed * 0.1;
  vec3 inks = vec3(screen(p, turn + 0.2618, cellSize, 0), screen(p, turn + 1.3090, cellSize, 1),
                   screen(p, turn, cellSize, 2));
  vec3 paper = vec3(0.98, 0.97, 0.94);
  outputColor = vec4(paper * (1.0 - inks), texture(tex, texCoord).a);
}

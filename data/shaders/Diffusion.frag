#version 150
// Loaded for the Diffusion node, which draws nothing with it: a soft diffusion of the input.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 step = (1.0 + shaderValue * 4.0) / dimensions;
  vec2 wobble = vec2(sin(time), cos(time)) * step;
  vec4 sum = texture(tex, texCoord + wobble);
  sum += texture(tex, texCoord + vec2(step.x, 0.0));
  sum += texture(tex, texCoord - vec2(step.x, 0.0));
  sum += texture(tex, texCoord + vec2(0.0, step.y));
  sum += texture(tex, texCoord - vec2(0.0, step.y));
  outputColor = sum / 5.0;
}

#version 150
// Digital breakage: blocks whose noise passes the threshold snap to hard, posterised colour;
// a second texture, when chosen, feeds the noise.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float shaderValue;
uniform float time;
uniform float amount;
uniform float threshold;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  float t = floor(time * 12.0);
  vec2 cells = vec2(16.0, 9.0) * (1.0 + shaderValue * 4.0);
  vec2 block = floor(texCoord * cells);
  float noise = hash(block + t) * 0.7 + texture(tex2, block / cells + vec2(t * 0.031, 0.0)).r * 0.3;
  float broken = step(1.0 - amount * 0.5, noise) * step(threshold * 0.5, hash(block.yx + t * 1.3));
  vec2 uv = texCoord + broken * vec2((hash(block + 7.0) - 0.5) * 0.1, 0.0);
  vec4 colour = texture(tex, uv);
  vec3 hard = step(vec3(threshold), colour.rgb);
  outputColor = vec4(mix(colour.rgb, hard, broken), colour.a);
}

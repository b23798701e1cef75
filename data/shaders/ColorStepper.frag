#version 150
// Cuts brightness into bands and colours them from a cycling palette; speed is the cycle's
// period (0 the fastest), smoothness softens the band edges.
uniform sampler2D tex;
uniform float speed;
uniform float smoothness;
uniform float amount;
uniform float time;
in vec2 texCoord;
out vec4 outputColor;

const float BANDS = 6.0;

void main() {
  vec4 color = texture(tex, texCoord);
  float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  float level = luma * BANDS;
  float edge = smoothstep(0.5 - 0.5 * smoothness, 0.5 + 0.5 * smoothness + 1.0e-4, fract(level));
  float band = (floor(level) + edge) / BANDS;
  float phase = band + time / (speed + 0.5);
  vec3 palette = 0.5 + 0.5 * cos(6.2831853 * (phase + vec3(0.0, 0.33, 0.67)));
  outputColor = vec4(mix(color.rgb, palette, amount), color.a);
}

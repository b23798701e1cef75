#version 150
// Two rainbow spectra rising from the top and bottom edges and clashing in the middle, with
// sparks where the bars meet. "shaderValue" sets how high the bars reach.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) {
  n = fract(n * 0.1031);
  n *= n + 33.33;
  return fract(n * (n + n));
}

// A rainbow hue without trigonometry.
vec3 hue(float h) { return clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0); }

float level(float bar, float seed) {
  float a = sin(time * (1.3 + hash(bar + seed) * 2.0) + hash(bar * 1.7 + seed) * 6.2831);
  float b = sin(time * 3.1 + bar * 0.37 + seed);
  return 0.5 + 0.3 * a + 0.2 * b;
}

void main() {
  // About one bar per 27 pixels of a 16:9 frame, whatever its size.
  float bars = floor(27.0 * dimensions.x / dimensions.y);
  float x = texCoord.x * bars;
  float bar = floor(x);
  float inBar = smoothstep(0.05, 0.15, fract(x)) * smoothstep(0.95, 0.85, fract(x));
  float reach = 0.15 + 0.4 * shaderValue;
  float top = level(bar, 1.0) * reach;
  float bottom = level(bar, 7.0) * reach;
  vec3 rainbow = hue(bar / bars + time * 0.05);
  vec3 rainbow2 = hue(1.0 - bar / bars + time * 0.05);
  vec3 color = vec3(0.01, 0.0, 0.03);
  float y = texCoord.y;
  if (y < top) color += rainbow * inBar * (0.4 + 0.6 * y / max(top, 0.001));
  if (1.0 - y < bottom) color += rainbow2 * inBar * (0.4 + 0.6 * (1.0 - y) / max(bottom, 0.001));
  // Where the two meet or nearly meet, a flare.
  float gap = (1.0 - bottom) - top;
  float mid = top + gap * 0.5;
  float flare = exp(-abs(y - mid) * 30.0) * exp(-max(gap, 0.0) * 8.0);
  color += vec3(1.0, 0.9, 0.7) * flare * inBar * 1.5;
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color + picture.rgb * 0.4, picture.a);
  color *= 1.5;
  outputColor = vec4(color / (1.0 + color), 1.0);
}

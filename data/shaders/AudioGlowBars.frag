#version 150
// Glowing spectrum bars rising from the bottom on a transparent canvas, so they lie over
// whatever is mixed beneath; the bars shimmer gently even in silence. "shaderValue" sets the hue.
uniform float audio[256];
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  const float bars = 32.0;
  float y = 1.0 - texCoord.y;
  float index = floor(texCoord.x * bars);
  float cell = fract(texCoord.x * bars) - 0.5;
  float level = spectrum((index + 0.5) / bars);
  float height = 0.03 + 0.02 * sin(time * 2.0 + index * 0.7) + level * 0.85;
  float pixelX = bars / max(dimensions.x, 1.0);
  float core = step(abs(cell), 0.3) * step(y, height);
  float dx = max(abs(cell) - 0.3, 0.0);
  float dy = max(y - height, 0.0) * 2.0;
  float glow = exp(-(dx * 9.0 + dy * 18.0)) * (1.0 - core) * step(pixelX, 1.0);
  vec3 hue = palette(shaderValue + y * 0.35 + index / bars * 0.2);
  float alpha = clamp(core * (0.75 + 0.25 * y / max(height, 0.01)) + glow * (0.35 + level * 0.6), 0.0, 1.0);
  vec3 color = mix(hue, vec3(1.0), core * smoothstep(height - 0.02, height, y) * 0.7);
  // A faint copy of the input underneath: a source's own last frame, so falling bars trail.
  vec4 picture = texture(tex, texCoord);
  float under = picture.a * 0.25 * (1.0 - alpha);
  float total = alpha + under;
  outputColor = vec4((color * alpha + picture.rgb * under) / max(total, 0.001), total);
}

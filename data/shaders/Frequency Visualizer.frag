#version 150
// A mirrored LED meter of the spectrum. This program draws one half: texCoord.x runs from the
// outer edge (0) to the centre line (0.5), so the bass sits in the middle of the picture.
// Unlit segments glow faintly, and every bar is reflected below "verticalStart".
uniform sampler2D tex;
uniform float amount;
uniform float time;
uniform vec2 dimensions;
uniform float verticalStart;
uniform float verticalBarCount;
uniform float horizontalSpacing;
uniform float verticalSpacing;
uniform float audio[256];
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  float count = max(floor(verticalBarCount), 1.0);
  float u = clamp((0.5 - texCoord.x) * 2.0, 0.0, 1.0);
  float y = 1.0 - texCoord.y;
  float index = min(floor(u * count), count - 1.0);
  float cell = fract(u * count);
  float cellPixels = dimensions.x * 0.5 / count;
  // Gaps between bars only where a bar is wide enough to show one.
  float gap = cellPixels >= 3.0 ? clamp(horizontalSpacing * 0.25, 0.0, 0.9) : 0.0;
  float inBar = step(gap * 0.5, cell) * step(cell, 1.0 - gap * 0.5);

  float level = clamp(spectrum((index + 0.5) / count) * amount, 0.0, 1.5);
  float room = max(1.0 - verticalStart, 0.05) * 0.95;
  float top = verticalStart + level * room;
  // LED segments of 8 pixels, their dark gap set by the vertical spacing.
  float pitch = 8.0 / max(dimensions.y, 1.0);
  float lit = 1.0 - clamp(verticalSpacing * 0.5, 0.0, 0.9);
  float segment = step(fract((y - verticalStart) / pitch), lit);

  float height = (y - verticalStart) / room;
  vec3 hue = palette(0.55 + clamp(height, 0.0, 1.0) * 0.45 + time * 0.02);
  vec3 color = vec3(0.015, 0.015, 0.03);
  if (y >= verticalStart) {
    float on = step(y, top);
    color += hue * segment * inBar * (on * 1.1 + 0.12);
  } else {
    // The reflection, fading with distance from the baseline.
    float mirrored = verticalStart + (verticalStart - y) * 1.6;
    float on = step(mirrored, top);
    float fade = exp(-(verticalStart - y) * 6.0);
    color += palette(0.55 + (mirrored - verticalStart) / room * 0.45 + time * 0.02) * segment * inBar * on * 0.35 * fade;
  }
  color += hue * exp(-abs(y - verticalStart) * dimensions.y * 0.25) * 0.5;
  // A trace of the previous frame lets falling bars leave a short trail.
  vec4 picture = texture(tex, texCoord);
  color = max(color, picture.rgb * picture.a * 0.35);
  outputColor = vec4(color, 1.0);
}

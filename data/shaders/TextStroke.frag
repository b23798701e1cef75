#version 150
// The text with its outline: see-through pixels within weight pixels of the text's edge take
// strokeColor, under the text, and the outline's outer edge fades over edgeSoftness pixels.
// distances holds the two squared-distance fields of "shaders/StrokeDistance" (divided by
// Scale); this pass ends the second one along rows. The outline's edge is drawn as the text's
// own edge would be at that distance (alpha going from 1 to 0 over a pixel), through minThresh
// to maxThresh when that range is not empty. Pixels nothing covers keep backgroundColor's hue,
// so filtering at the edges does not darken them.
uniform sampler2D tex;
uniform sampler2D distances;
uniform vec2 dimensions;
uniform int radius;
uniform float weight;
uniform float edgeSoftness;
uniform vec4 strokeColor;
uniform vec4 backgroundColor;
uniform float minThresh;
uniform float maxThresh;
in vec2 texCoord;
out vec4 outputColor;
const float Scale = 1024.0;

// How much of the outline covers a pixel beyond its solid width by this many pixels.
float edgeCoverage(float beyond) {
  float alpha = clamp(0.5 - beyond, 0.0, 1.0);
  return maxThresh > minThresh ? smoothstep(minThresh, maxThresh, alpha) : alpha;
}

void main() {
  vec4 color = texture(tex, texCoord);
  float coverage = 0.0;
  if (weight > 0.0 && strokeColor.a > 0.0) {
    ivec2 at = ivec2(texCoord * dimensions);
    int lastColumn = int(dimensions.x) - 1;
    float squared = texelFetch(distances, at, 0).r * Scale;
    for (int i = -radius; i <= radius; i++) {
      float edge = texelFetch(distances, ivec2(clamp(at.x + i, 0, lastColumn), at.y), 0).g;
      squared = min(squared, edge * Scale + float(i * i));
    }
    float distance = sqrt(squared);
    float softness = max(edgeSoftness, 0.0);
    coverage = edgeCoverage(distance - weight);
    // The soft edge: the outline reaching out to weight + softness, fading as it goes.
    for (int k = 1; softness > 0.0 && k < 8; k++) {
      float reach = weight + softness * float(k) / 8.0;
      float fade = 1.0 - smoothstep(weight, weight + softness, reach);
      coverage = max(coverage, edgeCoverage(distance - reach) * fade);
    }
  }
  float strokeAlpha = strokeColor.a * coverage;
  float alpha = color.a + strokeAlpha * (1.0 - color.a);
  vec3 rgb = alpha > 0.0 ? (color.rgb * color.a + strokeColor.rgb * strokeAlpha * (1.0 - color.a)) / alpha
                         : backgroundColor.rgb;
  outputColor = vec4(rgb, alpha);
}

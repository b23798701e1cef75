#version 150
// Strokes the opaque shapes of the picture: see-through pixels within weight pixels of a
// covered one take strokeColor, under the picture. fineness is the number of directions
// sampled; every direction is walked out to the stroke's edge so thin shapes leave no gaps.
// edgeSoftness (pixels) fades the stroke's outer edge; a pixel counts as covered from alpha
// minThresh to maxThresh (the alpha itself when the range is empty). Pixels nothing covers
// keep backgroundColor's hue, so filtering at the edges does not darken them.
uniform sampler2D tex;
uniform float weight;
uniform vec2 dimensions;
uniform float fineness;
uniform vec4 strokeColor;
uniform vec4 backgroundColor;
uniform float edgeSoftness;
uniform float minThresh;
uniform float maxThresh;
in vec2 texCoord;
out vec4 outputColor;

float covered(vec2 at) {
  float a = texture(tex, at).a;
  return maxThresh > minThresh ? smoothstep(minThresh, maxThresh, a) : a;
}

void main() {
  vec4 color = texture(tex, texCoord);
  int directions = int(clamp(fineness, 1.0, 300.0));
  float softness = max(edgeSoftness, 0.0);
  float reach = weight + softness;
  // Rings no more than two pixels apart.
  int rings = int(clamp(ceil(reach / 2.0), 1.0, 10.0));
  float coverage = 0.0;
  if (weight > 0.0 && strokeColor.a > 0.0) {
    for (int i = 0; i < directions; i++) {
      float angle = 6.2831853 * float(i) / float(directions);
      vec2 direction = vec2(cos(angle), sin(angle)) / dimensions;
      for (int k = 1; k <= rings; k++) {
        float radius = reach * float(k) / float(rings);
        float fade = softness > 0.0 ? 1.0 - smoothstep(weight, reach, radius) : 1.0;
        coverage = max(coverage, covered(texCoord + direction * radius) * fade);
      }
    }
  }
  float strokeAlpha = strokeColor.a * coverage;
  float alpha = color.a + strokeAlpha * (1.0 - color.a);
  vec3 rgb = alpha > 0.0 ? (color.rgb * color.a + strokeColor.rgb * strokeAlpha * (1.0 - color.a)) / alpha
                         : backgroundColor.rgb;
  outputColor = vec4(rgb, alpha);
}

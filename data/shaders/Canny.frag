#version 150
// Thin edge lines in edgeColor over backgroundColor: the brightness gradient of the slightly
// smoothed picture, kept only where it peaks across the edge, faded in between minThresh and
// maxThresh.
uniform sampler2D tex;
uniform vec4 backgroundColor;
uniform vec4 edgeColor;
uniform float time;
uniform float minThresh;
uniform float maxThresh;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float luma(vec2 pixel) {
  return dot(texture(tex, clamp(pixel / dimensions, 0.0, 1.0)).rgb, vec3(0.299, 0.587, 0.114));
}

// Smoothed brightness: a 3 x 3 tent around the pixel.
float smoothed(vec2 p) {
  return (4.0 * luma(p) + 2.0 * (luma(p + vec2(1, 0)) + luma(p - vec2(1, 0)) + luma(p + vec2(0, 1)) +
                                 luma(p - vec2(0, 1))) +
          luma(p + vec2(1, 1)) + luma(p - vec2(1, 1)) + luma(p + vec2(1, -1)) + luma(p - vec2(1, -1))) /
         16.0;
}

vec2 gradient(vec2 p) {
  float l = smoothed(p - vec2(1, 0)), r = smoothed(p + vec2(1, 0));
  float t = smoothed(p - vec2(0, 1)), b = smoothed(p + vec2(0, 1));
  // Scaled so that a step from black to white measures about 4, as an unscaled Sobel filter does.
  return vec2(r - l, b - t) * 4.0;
}

void main() {
  vec2 p = texCoord * dimensions;
  vec2 g = gradient(p);
  float magnitude = length(g);
  float edge = 0.0;
  if (magnitude > 0.0) {
    // Non-maximum suppression: only the peak across the edge stays.
    vec2 across = g / magnitude;
    float ahead = length(gradient(p + across)), behind = length(gradient(p - across));
    if (magnitude >= ahead && magnitude >= behind)
      edge = smoothstep(minThresh, max(maxThresh, minThresh + 0.001), magnitude);
  }
  outputColor = mix(backgroundColor, edgeColor, edge);
}

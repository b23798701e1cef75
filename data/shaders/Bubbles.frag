#version 150
// Layers of translucent bubbles rising through deep water, the far ones small and faded. Each
// bubble is a lit shell with a highlight. "maxIterations" is the number of layers (a float:
// the farthest fades in), "nearPlane" how far the first layer lies.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float maxIterations;
uniform float fadeIntensity;
uniform float bubbleOpacity;
uniform float bubbleSize;
// Each layer's depth, nearPlane + 0.8 i, and how far its cells have risen,
// time bubbleSpeed 2 / sqrt(depth): the same for every pixel, so worked out once a frame.
uniform float layerDepth[24];
uniform float layerRise[24];
uniform float colorIntensity;
uniform float lightIntensity;
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.55, 0.65, 0.75))); }

// The pixel's cell in layer i: its place in the cell, the cell's two random numbers and its
// bubble's radius.
void cell(int i, vec2 p, out vec2 local, out vec2 r, out float radius) {
  float fi = float(i);
  vec2 q = p * layerDepth[i] * 1.5;
  q.y -= layerRise[i];
  q.x += fi * 0.37;
  vec2 id = floor(q);
  local = fract(q) - 0.5;
  r = hash2(id + fi * 11.0);
  radius = bubbleSize * (0.18 + 0.14 * r.y);
}

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  p.y = -p.y;
  vec3 color = mix(vec3(0.0, 0.02, 0.06), vec3(0.0, 0.12, 0.2), p.y + 0.5);
  float layers = clamp(maxIterations, 1.0, 24.0);
  // Far to near, so nearer bubbles cover the farther ones. A software renderer runs every
  // instruction of a loop's body for all the pixels it shades together, whichever of them take
  // a branch, and a loop as often as the pixel that needs it most. So a first loop visits every
  // layer once, in step for all the pixels, and marks in a bit each layer whose bubble can reach
  // the pixel; the dear shading below then runs only as often as a pixel has bubbles over it,
  // and a cheap loop over the bits finds the next.
  int count = int(ceil(layers));
  int candidates = 0;
  for (int i = 0; i < count; i++) {
    vec2 local, r;
    float radius;
    cell(i, p, local, r, radius);
    // The bubble without its sway, which moves it by at most 0.06.
    vec2 still = local - (r - 0.5) * max(0.88 - 2.0 * radius, 0.0);
    bool reaches = r.x <= 0.6 && dot(still, still) <= (radius + 0.06) * (radius + 0.06);
    candidates |= int(reaches) << i;
  }
  int i = count - 1;
  while (true) {
    while (i >= 0 && (candidates & (1 << i)) == 0) i--;
    if (i < 0) break;
    float fi = float(i);
    vec2 local, r;
    float radius;
    cell(i, p, local, r, radius);
    // Bubble and sway stay inside the cell, so no bubble is cut off at a cell's edge.
    vec2 centre = (r - 0.5) * max(0.88 - 2.0 * radius, 0.0) + vec2(0.06 * sin(time + r.y * 6.0), 0.0);
    float d = length(local - centre) / radius;
    if (d <= 1.0) {
      float fade = clamp(layers - fi, 0.0, 1.0);
      float distance = exp(-fi * fadeIntensity * 0.5);
      vec3 tint = palette(r.x + fi * 0.05) * colorIntensity * 0.5;
      float d2 = d * d;
      float shell = d2 * d2 * d2;
      vec2 toLight = (local - centre) / radius - vec2(-0.35, 0.35);
      float highlight = exp(-dot(toLight, toLight) * 30.0) * lightIntensity * 0.5;
      float alpha = clamp(bubbleOpacity * (0.25 + 0.75 * shell) * fade * distance, 0.0, 1.0);
      color = mix(color, tint * (0.4 + shell), alpha) + vec3(highlight) * fade * distance;
    }
    i--;
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(min(color, vec3(1.0)), 1.0);
}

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
uniform float nearPlane;
// How far each layer's cells have risen, time bubbleSpeed 2 / sqrt(depth): the same for every
// pixel, so worked out once a frame. The depth, nearPlane + 0.8 i, costs a software renderer
// less as a sum than read from an array, which it reads pixel by pixel.
uniform float layerRise[24];
uniform float colorIntensity;
uniform float lightIntensity;
// Where each cell's bubble can reach, found once a frame for every cell in view by the CELLS
// program below (BubblesShader): a texel per cell, its still bubble's offset from the cell's
// centre plus 0.5 in red and green, how far from there the bubble and its sway can reach in
// blue, 0 where the cell has none. Layer i's cells wrap around a tile of tileSide texels a side,
// the tiles four to a row.
uniform sampler2D bubbleCells;
uniform int tileSide;
#ifdef CELLS
// Each layer's lowest cell in view, less one.
uniform ivec2 cellLow[24];
#endif
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.55, 0.65, 0.75))); }

// The pixel's place among layer i's cells.
vec2 place(int i, vec2 p) {
  vec2 q = p * (nearPlane + float(i) * 0.8) * 1.5;
  q.y -= layerRise[i];
  q.x += float(i) * 0.37;
  return q;
}

// Cell id of layer fi: its two random numbers, its bubble's radius and the bubble's offset from
// the cell's centre without its sway. Bubble and sway stay inside the cell, so no bubble is cut
// off at a cell's edge.
void bubble(vec2 id, float fi, out vec2 r, out float radius, out vec2 offset) {
  r = hash2(id + fi * 11.0);
  radius = bubbleSize * (0.18 + 0.14 * r.y);
  offset = (r - 0.5) * max(0.88 - 2.0 * radius, 0.0);
}

#ifdef CELLS
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy), tile = texel / tileSide;
  int i = tile.y * 4 + tile.x;
  ivec2 id = cellLow[i] + ((texel - cellLow[i]) & (tileSide - 1));
  vec2 r, offset;
  float radius;
  bubble(vec2(id), float(i), r, radius, offset);
  // The sway moves a bubble by at most 0.06; 0.02 more covers the 8-bit steps of the offset and
  // the reach, and the last bits of a sine in which this program's hash could differ from the
  // picture's, as does the looser test of r.x: the picture tests each bubble again.
  outputColor = vec4(offset + 0.5, r.x <= 0.61 ? radius + 0.08 : 0.0, 1.0);
}
#else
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
  // the pixel, looked up in bubbleCells; the dear shading below then runs only as often as a
  // pixel has bubbles over it, and a cheap loop over the bits finds the next.
  int count = int(ceil(layers));
  int candidates = 0;
  for (int i = 0; i < count; i++) {
    vec2 q = place(i, p);
    vec3 cell = texelFetch(bubbleCells, (ivec2(floor(q)) & (tileSide - 1)) + ivec2(i % 4, i / 4) * tileSide, 0).rgb;
    vec2 still = fract(q) - 0.5 - (cell.rg - 0.5);
    candidates |= int(dot(still, still) <= cell.b * cell.b) << i;
  }
  int i = count - 1;
  while (true) {
    while (i >= 0 && (candidates & (1 << i)) == 0) i--;
    if (i < 0) break;
    float fi = float(i);
    vec2 q = place(i, p);
    vec2 local = fract(q) - 0.5, r, offset;
    float radius;
    bubble(floor(q), fi, r, radius, offset);
    vec2 centre = offset + vec2(0.06 * sin(time + r.y * 6.0), 0.0);
    float d = length(local - centre) / radius;
    if (r.x <= 0.6 && d <= 1.0) {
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
#endif

#version 150
// One pass of the text outline's distance field, along rows (ROWS) or along columns. Squared
// distances in pixels from each pixel to the text's edge, the edge being where alpha crosses
// one half, found between two pixels to a fraction of a pixel. Covered pixels are at 0. They
// are stored divided by Scale, so that 1 (a frame cleared to white) stands for no edge near.
// ROWS reads the text image and writes (squared distance to the nearest edge on the pixel's
// row, alpha). The column pass reads that and writes (squared distance to the row edges found
// within radius over the column, squared distance to the nearest edge on the pixel's column);
// the outline pass ends the second field along rows. Nothing farther than radius is found.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform int radius;
in vec2 texCoord;
const float Scale = 1024.0;
out vec4 outputColor;

#ifdef ROWS
const ivec2 along = ivec2(1, 0);
float alphaAt(vec4 texel) { return texel.a; }
#else
const ivec2 along = ivec2(0, 1);
float alphaAt(vec4 texel) { return texel.g; }
#endif

void main() {
  ivec2 size = ivec2(dimensions);
  ivec2 at = ivec2(texCoord * dimensions);
  // The frame's outermost pixels stand for whatever lies beyond it.
  ivec2 last = size - 1;
  float field = Scale;
  float edge = Scale;
  vec4 texel = texelFetch(tex, clamp(at - along * (radius + 1), ivec2(0), last), 0);
  float before = alphaAt(texel);
  for (int i = -radius; i <= radius + 1; i++) {
    texel = texelFetch(tex, clamp(at + along * i, ivec2(0), last), 0);
    float alpha = alphaAt(texel);
#ifndef ROWS
    if (i <= radius) field = min(field, texel.r * Scale + float(i * i));
#endif
    // The edge between the pixel before (at i - 1) and this one.
    if ((before - 0.5) * (alpha - 0.5) <= 0.0 && before != alpha) {
      float offset = float(i - 1) + (before - 0.5) / (before - alpha);
      edge = min(edge, offset * offset);
    }
    before = alpha;
  }
  float own = alphaAt(texelFetch(tex, at, 0));
  if (own >= 0.5) edge = 0.0;
#ifdef ROWS
  outputColor = vec4(edge / Scale, own, 0.0, 1.0);
#else
  outputColor = vec4(field / Scale, edge / Scale, 0.0, 1.0);
#endif
}

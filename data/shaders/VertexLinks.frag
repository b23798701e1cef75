#version 150
// A layer's link at a pixel, added to the frame when the pixel is in one of the link's two cells:
// from a pixel's cell, links reach its neighbours' points only.
#pragma include "VertexPixel.glsl"
flat in vec4 cells;
flat in vec4 ends;
flat in float fade;
out vec4 outputColor;

void main() {
  vec2 p = pixelPlace(), cell = floor(p);
  bool inFirst = cell == cells.xy;
  vec2 centre = inFirst ? ends.xy : ends.zw, ba = inFirst ? ends.zw - ends.xy : ends.xy - ends.zw;
  float light = linkLight(p - centre, ba, fade, lineWidth());
  outputColor = inFirst || cell == cells.zw ? vec4(gain * light, 0.0) : vec4(0.0);
}

#version 150
// A layer's sparkles at a pixel of a cell, added to the frame.
#pragma include "VertexPixel.glsl"
flat in vec2 cell;
flat in vec2 points[9];
flat in float sparkles[9];
out vec4 outputColor;

void main() {
  vec2 p = pixelPlace();
  // Quads overlap by their margins: each pixel is lit by its own cell's only.
  outputColor = floor(p) == cell ? vec4(gain * sparkleLight(p, points, sparkles), 0.0) : vec4(0.0);
}

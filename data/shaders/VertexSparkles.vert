#version 150
// A layer's sparkles, a quad over each cell in view: the points of the cell and its eight
// neighbours glow around them, brighter the nearer, pulsing in turn.
#pragma include "VertexLayer.glsl"
flat out vec2 cell;
flat out vec2 points[9];
flat out float sparkles[9];

const vec2 corners[6] = vec2[6](vec2(0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0), vec2(0.0, 1.0));

void main() {
  cell = cellInView(gl_VertexID / 6);
  placeLayer();
  for (int i = 0; i < 9; i++) {
    points[i] = point(cell + vec2(i % 3 - 1, i / 3 - 1));
    sparkles[i] = sparkle(i);
  }
  // The cell's square, half a pixel larger all round and a little more for rounding: a pixel on
  // its edge is lit by the quad of the cell it falls in and left alone by the others.
  float margin = 0.5 * pixelInNet() + 0.001;
  gl_Position = framePosition(cell + corners[gl_VertexID % 6] * (1.0 + 2.0 * margin) - margin);
}

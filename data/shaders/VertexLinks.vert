#version 150
// A layer's links, a thin triangle around each: the points of neighbouring cells are joined by lines
// that glow brighter the shorter they are. Each cell links to its eight neighbours, so each pair
// is drawn once, from a cell to its right, upper, upper right and upper left neighbours; links
// too long to show draw nothing.
#pragma include "VertexLayer.glsl"
// The two cells, and their points.
flat out vec4 cells;
flat out vec4 ends;
flat out float fade;

const vec2 neighbours[4] = vec2[4](vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(1.0), vec2(-1.0, 1.0));
// Along the link and across it: a triangle over the rectangle from (0, -1) to (1, 1), drawn
// as one (a quad's two triangles would shade each block of pixels along it twice).
const vec2 corners[3] = vec2[3](vec2(0.0, -2.0), vec2(0.0, 2.0), vec2(2.0, 0.0));

void main() {
  int link = gl_VertexID / 3;
  vec2 from = cellInView(link / 4);
  cells = vec4(from, from + neighbours[link % 4]);
  placeLayer();
  vec2 a = point(cells.xy), b = point(cells.zw);
  ends = vec4(a, b);
  fade = linkFade(dot(b - a, b - a));
  // The line lights pixels nearer than twice its width (0.012 per unit of thickness), and half a
  // pixel more reaches the pixels' centres.
  float reach = 0.024 * lineThickness + 0.5 * pixelInNet() + 0.001;
  vec2 along = normalize(b - a) * reach, across = vec2(-along.y, along.x);
  vec2 corner = corners[gl_VertexID % 3];
  vec2 place = mix(a - along, b + along, corner.x) + across * corner.y;
  gl_Position = fade > 0.0 ? framePosition(place) : vec4(0.0, 0.0, 0.0, 1.0);
}

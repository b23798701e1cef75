#version 150
// A quad where a cell of the first foam and one of the second overlap: nine per cell of the
// first foam in view, for the second's cells that may overlap it, three across and three up;
// those that miss it come out empty. Each vertex works out the random numbers and wobbles of
// both cells' neighbourhoods and hands them on, flat, to the quad's pixels.
#pragma include "AerogelCell.glsl"
uniform mat4 modelViewProjectionMatrix;
// The first foam's cells in view: the lowest one, and how many there are in a row.
uniform vec2 firstCell;
uniform int columns;
flat out vec2 cellA;
flat out vec2 cellB;
// Each neighbour's wobble and first random number.
flat out vec3 aroundA[9];
flat out vec3 aroundB[9];

const vec2 corners[6] = vec2[6](vec2(0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0), vec2(0.0, 1.0));

// Where the foams' cell edges lie in the frame's p: the same sum for the quads on either side of
// an edge, so that they meet without a gap or an overlap.
vec2 edgeA(vec2 cell) { return cell - firstFoam(vec2(0.0)); }
vec2 edgeB(vec2 cell) { return (cell - secondFoam(vec2(0.0))) / 1.9; }

void main() {
  int quad = gl_VertexID / 6, index = quad / 9, pair = quad % 9;
  cellA = firstCell + vec2(index % columns, index / columns);
  // The second foam's cells are 1 / 1.9 of the first's: three across and up reach over one of
  // the first's from a twentieth of a cell before its edge, room for the rounding of the sums at
  // large times.
  cellB = floor(secondFoam(edgeA(cellA)) - 0.05) + vec2(pair % 3, pair / 3);
  vec2 low = max(edgeA(cellA), edgeB(cellB));
  vec2 high = max(low, min(edgeA(cellA + 1.0), edgeB(cellB + 1.0)));
  vec2 p = mix(low, high, corners[gl_VertexID % 6]);
  vec2 texCoord = clamp(p * (dimensions.y / 5.0) / dimensions + 0.5, 0.0, 1.0);
  gl_Position = modelViewProjectionMatrix * vec4(texCoord * dimensions, 0.0, 1.0);
  for (int i = 0; i < 9; i++) {
    vec2 o = vec2(i % 3 - 1, i / 3 - 1);
    vec2 h = hash2(cellA + o);
    aroundA[i] = vec3(centreWobble(h), h.x);
    h = hash2(cellB + o);
    aroundB[i] = vec3(centreWobble(h), h.x);
  }
}

// The vertex stage of a layer drawn cell by cell or link by link: each vertex works out the
// layer for itself and hands on to its pixels what is the same for all of them, flat.
#pragma include "VertexNet.glsl"
uniform mat4 modelViewProjectionMatrix;
uniform int layer;
// The cells in view: the lowest one, and how many there are in a row.
uniform vec2 firstCell;
uniform int columns;
flat out vec4 placing;
flat out vec3 gain;

// The cell of the given index among those in view.
vec2 cellInView(int index) { return firstCell + vec2(index % columns, index / columns); }

// How many of the net's units a pixel spans.
float pixelInNet() { return placing.z / dimensions.y; }

// Where a place in the net lands in the frame: netPlace() turned back.
vec4 framePosition(vec2 p) {
  vec2 uv = mat2(placing.x, placing.y, -placing.y, placing.x) * ((p - placing.w) / placing.z);
  vec2 texCoord = vec2(uv.x * dimensions.y / dimensions.x + 0.5, 0.5 - uv.y);
  return modelViewProjectionMatrix * vec4(texCoord * dimensions, 0.0, 1.0);
}

// Sets placing and gain.
void placeLayer() { placeLayer(layer, netTurn(), placing, gain); }

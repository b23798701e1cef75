#version 150
// The picture as text: each cell becomes a character as dense as the cell is bright, drawn in
// the cell's colour on black. size grows the cells.
uniform sampler2D tex;
uniform float size;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// 5 x 5 glyphs, bit (row * 5 + column), from the emptiest to the densest: " .:-=+*#%@".
const int glyphs[10] = int[10](0, 4194304, 131200, 14336, 1016800, 4357252, 22511061, 11512810, 27070835, 15652654);

void main() {
  float cellSize = floor(6.0 + max(size, 0.0) * 4.0);
  vec2 pixel = texCoord * dimensions;
  vec2 cell = floor(pixel / cellSize);
  vec4 colour = texture(tex, min((cell + 0.5) * cellSize / dimensions, vec2(1.0)));
  float brightness = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
  int glyph = glyphs[int(clamp(brightness * 10.0, 0.0, 9.0))];
  // Five glyph pixels across the cell with a one-pixel margin on each side.
  vec2 local = floor((pixel - cell * cellSize) / cellSize * 7.0) - 1.0;
  float on = 0.0;
  if (all(greaterThanEqual(local, vec2(0.0))) && all(lessThan(local, vec2(5.0)))) {
    int bit = int(local.y) * 5 + int(local.x);
    on = float((glyph >> bit) & 1);
  }
  // Dim cells still show their glyph, in a lifted colour.
  vec3 ink = colour.rgb / max(max(colour.r, max(colour.g, colour.b)), 0.35);
  outputColor = vec4(ink * on * (0.35 + 0.65 * brightness), colour.a);
}

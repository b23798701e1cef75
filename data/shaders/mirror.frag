#version 150
// Folds the picture about its vertical and/or horizontal centre line: the left (top) half
// shows again, reflected, on the right (bottom). An offset slides which half is shown.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform int mirrorXEnabled;
uniform int mirrorYEnabled;
uniform vec2 offset;
in vec2 texCoord;
out vec4 outputColor;

float fold(float t, float shift) {
  float folded = t < 0.5 ? t : 1.0 - t;
  return folded + shift * 0.5;
}

void main() {
  vec2 uv = texCoord;
  if (mirrorXEnabled == 1) uv.x = fold(uv.x, offset.x);
  if (mirrorYEnabled == 1) uv.y = fold(uv.y, offset.y);
  outputColor = texture(tex, uv);
}

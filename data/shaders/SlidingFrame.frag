#version 150

// tex on one side of a line through the point position pixels along the picture, tex2 on the
// other; the line turns by angle and slides with speed (pixels a second), wrapping around.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform vec2 dimensions;
uniform float time;
uniform float speed;
uniform float position;
uniform float lineWidth;
uniform float angle;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 pixel = texCoord * dimensions;
  vec2 normal = vec2(cos(angle), sin(angle));
  // The extent of the picture along the normal, so the line wraps across all of it.
  float span = abs(normal.x) * dimensions.x + abs(normal.y) * dimensions.y;
  float start = min(0.0, normal.x * dimensions.x) + min(0.0, normal.y * dimensions.y);
  float line = start + mod(position + speed * time, max(span, 1.0));
  float d = dot(pixel, normal) - line;
  if (abs(d) < lineWidth * 0.5)
    outputColor = vec4(0.0, 0.0, 0.0, 1.0);
  else
    outputColor = d < 0.0 ? texture(tex, texCoord) : texture(tex2, texCoord);
}

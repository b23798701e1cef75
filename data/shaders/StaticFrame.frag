#version 150

// tex on one side of a line of width lineWidth (pixels) at angle through the point
// dividerPosition of the way across the picture, tex2 on the other.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform vec2 dimensions;
uniform float dividerPosition;
uniform float lineWidth;
uniform float angle;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 pixel = texCoord * dimensions;
  vec2 normal = vec2(cos(angle), sin(angle));
  vec2 through = vec2(dividerPosition, 0.5) * dimensions;
  float d = dot(pixel - through, normal);
  if (abs(d) < lineWidth * 0.5)
    outputColor = vec4(0.0, 0.0, 0.0, 1.0);
  else
    outputColor = d < 0.0 ? texture(tex, texCoord) : texture(tex2, texCoord);
}

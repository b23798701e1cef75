#version 150

// tex2 inside a circle of radius (a share of the picture's height) around the centre, with a soft
// edge of feather; warp bulges the picture inside the circle. Outside, transparent, so the plain
// input drawn underneath shows.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform vec2 dimensions;
uniform float radius;
uniform float warp;
uniform float feather;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float edge = 1.0 - smoothstep(radius - feather * 0.5, radius + feather * 0.5, r);
  float t = radius > 0.0 ? clamp(r / radius, 0.0, 1.0) : 1.0;
  // warp 1 keeps the picture flat, above 1 magnifies the middle, below 1 shrinks it.
  vec2 uv = 0.5 + (texCoord - 0.5) * pow(max(t, 1e-3), warp - 1.0);
  vec4 inside = texture(tex2, clamp(uv, 0.0, 1.0));
  outputColor = vec4(inside.rgb, inside.a * edge);
}

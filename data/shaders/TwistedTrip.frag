#version 150
// Flying down a tunnel of ribbons that twist around its axis.
uniform sampler2D tex;
uniform float speed;
uniform float patternDensity;
uniform float twistAmount;
uniform float colorShift;
uniform float patternScale;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y / patternScale;
  float t = time * speed * 0.5;
  float r = max(length(p), 0.001);
  float depth = 0.3 / r + t;
  float a = atan(p.y, p.x) + twistAmount * depth * 0.8 + sin(depth * 0.5) * twistAmount;
  float ribbons = sin(a * floor(3.0 + patternDensity * 5.0)) * sin(depth * patternDensity * 6.0);
  float band = smoothstep(0.0, 0.15, abs(ribbons));
  vec3 color = 0.5 + 0.5 * cos(6.2831 * (depth * 0.08 + colorShift + vec3(0.0, 0.33, 0.67)) + a);
  color *= mix(1.4, 0.25, band);
  color *= smoothstep(0.0, 0.35, r);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}

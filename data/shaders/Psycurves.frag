#version 150
// Interlaced curves bending around each other, their colours cycling through "colorCycle".
// "rotationAngle" (radians) turns the pattern, "patternDensity" sets how many curves.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float rotationAngle;
uniform float patternDensity;
uniform vec3 colorCycle;
uniform float timeScale;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  float c = cos(rotationAngle), s = sin(rotationAngle);
  p = mat2(c, -s, s, c) * p;
  float t = time * timeScale * 0.5;
  float a = sin(p.x * patternDensity + sin(p.y * patternDensity * 0.5 + t) * 2.0);
  float b = sin(p.y * patternDensity + cos(p.x * patternDensity * 0.5 - t) * 2.0);
  float v = a * b;
  float lines = abs(sin(v * 3.14159 * 2.0 + t));
  vec3 color = 0.5 + 0.5 * cos(6.2831 * (v * 0.5 + t * 0.1 + vec3(0.0, 0.33, 0.67)));
  color *= colorCycle * smoothstep(0.0, 0.6, lines);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}

#version 150
// A run down a neon corridor: grid lines on the floor and the ceiling race towards the eye,
// skewed and wobbling, and dissolve into fog at the vanishing point.
uniform sampler2D tex;
uniform float zoom;
uniform vec3 color;
uniform float perspective;
uniform float gridSkew;
uniform float lineWobble;
uniform float fogPosition;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float grid(vec2 g, float z) {
  vec2 f = abs(fract(g) - 0.5);
  float width = 0.03 + 0.01 * z;
  return smoothstep(0.5 - width, 0.5, max(f.x, f.y)) + 0.4 * smoothstep(0.5 - width * 4.0, 0.5, max(f.x, f.y));
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float horizon = fogPosition * 0.2;
  float y = p.y - horizon;
  float depth = abs(y) + 0.001;
  float z = max(abs(perspective), 0.05) * 0.4 / depth;
  float cells = 1.0 + (zoom + 1.0) * 2.0;
  vec2 g = vec2(p.x * z, z + time * 2.0) * cells * 0.5;
  // Skew shears the rows sideways, the wobble bends the lines in time.
  g.x += g.y * (gridSkew - 1.0) * 0.1 * sign(y);
  g.x += sin(g.y * 2.0 + time * 3.0) * lineWobble * 10.0;
  float lines = grid(g, z);
  float fog = smoothstep(0.0, 0.5 + 0.5 * fogPosition, depth);
  vec3 result = color * lines * fog * (y < 0.0 ? 1.0 : 0.6);
  // A glow at the vanishing point and a haze band along the horizon.
  result += color * 0.5 * exp(-length(vec2(p.x, y)) * 6.0);
  result += mix(vec3(0.2, 0.0, 0.3), color, 0.3) * exp(-depth * 12.0);
  result += vec3(0.02, 0.0, 0.05);
  vec4 picture = texture(tex, texCoord);
  result = mix(result, result + picture.rgb * 0.3, picture.a);
  outputColor = vec4(result, 1.0);
}

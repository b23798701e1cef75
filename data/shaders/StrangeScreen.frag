#version 150
// An unsteady old screen: a curved glass, scan lines, a bright band rolling down, colour
// fringes, flicker and snow. shaderValue is how worn the screen is.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  float wear = clamp(shaderValue, 0.0, 1.0);
  vec2 centred = texCoord - 0.5;
  vec2 uv = 0.5 + centred * (1.0 + dot(centred, centred) * 0.25 * wear);
  if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
    outputColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  // Lines now and then torn sideways.
  float tear = step(0.985 - 0.02 * wear, hash(vec2(floor(uv.y * 60.0), floor(time * 8.0))));
  uv.x += tear * 0.03 * wear * sin(time * 40.0);

  vec2 fringe = vec2(1.5 + 3.0 * wear, 0.0) / dimensions;
  vec3 colour = vec3(texture(tex, clamp(uv + fringe, 0.0, 1.0)).r, texture(tex, uv).g,
                     texture(tex, clamp(uv - fringe, 0.0, 1.0)).b);
  float scan = 0.75 + 0.25 * sin(uv.y * dimensions.y * 3.14159);
  float band = smoothstep(0.15, 0.0, abs(fract(uv.y - time * 0.12) - 0.5)) * 0.15;
  float flicker = 1.0 - 0.08 * wear * hash(vec2(floor(time * 24.0), 1.0));
  float snow = (hash(uv * dimensions + fract(time) * 91.0) - 0.5) * 0.2 * wear;
  float vignette = 1.0 - dot(centred, centred) * 1.2;
  colour = (colour * scan + band + snow) * flicker * vignette;
  outputColor = vec4(clamp(colour * vec3(0.95, 1.05, 1.0), 0.0, 1.0), texture(tex, uv).a);
}

#version 150
// An old television set: curved glass with dark corners, scan lines, flicker, a slowly rolling
// bright band and a little snow.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  vec2 centred = texCoord * 2.0 - 1.0;
  vec2 curved = centred * (1.0 + 0.08 * dot(centred.yx, centred.yx));
  vec2 uv = curved * 0.5 + 0.5;
  if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
    outputColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  vec4 source = texture(tex, uv);
  float grey = dot(source.rgb, vec3(0.3, 0.59, 0.11));
  vec3 colour = mix(source.rgb, vec3(grey), 0.6);
  float scan = 0.75 + 0.25 * sin(uv.y * dimensions.y * 3.1416);
  float flicker = 0.95 + 0.05 * sin(time * 50.0);
  float band = smoothstep(0.0, 0.1, 0.1 - abs(fract(uv.y - time * 0.1) - 0.5)) * 0.15;
  float snow = (hash(uv * dimensions + floor(time * 30.0)) - 0.5) * 0.12;
  float vignette = 1.0 - 0.5 * dot(centred, centred) * 0.5;
  colour = (colour * scan * flicker + band + snow) * vignette;
  outputColor = vec4(clamp(colour, 0.0, 1.0), max(source.a, 0.0));
}

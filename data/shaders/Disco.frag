#version 150
// A dance floor of square tiles flashing in colour, with dark grout whose width "border" sets.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float scaleX;
uniform float scaleY;
uniform float timeScale;
uniform float border;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  float t = time * (0.2 + timeScale * 4.0);
  // The floor sways in perspective and turns slowly.
  float a = 0.3 * sin(t * 0.3);
  p = mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
  vec2 grid = p * vec2(4.0 + scaleX * 12.0, 4.0 + scaleY * 12.0);
  vec2 cell = floor(grid);
  vec2 f = fract(grid) - 0.5;
  float h = hash(cell);
  float beat = floor(t * 2.0 + h * 4.0);
  float on = step(0.45, hash(cell + beat));
  vec3 color = 0.55 + 0.45 * cos(6.2831 * (hash(cell + beat * 1.7) + vec3(0.0, 0.33, 0.67)));
  float grout = border * 0.02;
  float tile = smoothstep(0.5 - grout, 0.48 - grout, max(abs(f.x), abs(f.y)));
  float glow = on * (0.6 + 0.4 * sin(t * 6.0 + h * 6.2831));
  vec3 floorColor = color * tile * (0.15 + glow) + color * 0.25 * on * exp(-4.0 * length(f));
  // A spotlight circling the floor.
  vec2 spot = 0.6 * vec2(cos(t * 0.7), sin(t * 0.9));
  floorColor += vec3(1.0, 0.9, 0.8) * 0.35 * exp(-6.0 * dot(p - spot, p - spot));
  vec4 picture = texture(tex, texCoord);
  floorColor = mix(floorColor, floorColor + picture.rgb * 0.3, picture.a);
  outputColor = vec4(floorColor, 1.0);
}

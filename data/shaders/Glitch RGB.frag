#version 150
// The red and blue channels slide apart in horizontal bands; a second texture, when chosen,
// roughens the bands.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float amplitude;
uniform float speed;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
  float t = floor(time * (speed * 30.0 + 1.0));
  float band = floor(texCoord.y * (8.0 + hash(t) * 24.0));
  float noise = hash(band * 13.7 + t) - 0.5;
  // Without a texture tex2 samples black and the bands stay smooth.
  float grain = texture(tex2, vec2(texCoord.x * 0.25, texCoord.y + t * 0.137)).r;
  float offset = (noise + grain * 0.5) * amplitude * 0.2;
  vec4 base = texture(tex, texCoord);
  vec4 red = texture(tex, texCoord + vec2(offset, 0.0));
  vec4 blue = texture(tex, texCoord - vec2(offset * 0.7, 0.0));
  outputColor = vec4(red.r, base.g, blue.b, max(base.a, max(red.a, blue.a)));
}

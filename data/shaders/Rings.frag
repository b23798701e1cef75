#version 150
// Concentric rings of "color" rippling outwards from the centre. "ringCount" rings fill the
// picture; "ringSize" sets how thick each is.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float time;
uniform float ringSize;
uniform int ringCount;
uniform vec3 color;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  float r = length(p);
  // A gentle wobble so the rings breathe rather than march.
  r += 0.02 * sin(atan(p.y, p.x) * 3.0 + time) * r;
  float wave = fract(r * float(ringCount) - time * 0.5);
  float width = clamp(ringSize / 10.0, 0.01, 1.0);
  float ring = smoothstep(0.0, 0.05, wave) * smoothstep(width + 0.05, width, wave);
  float glow = exp(-abs(wave - width * 0.5) * 8.0) * 0.3;
  vec3 c = color * (ring + glow) * (1.0 - smoothstep(0.3, 0.9, r) * 0.6);
  vec4 picture = texture(tex, texCoord);
  c = mix(c, c + picture.rgb * 0.2, picture.a);
  outputColor = vec4(c, 1.0);
}

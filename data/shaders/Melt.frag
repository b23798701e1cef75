#version 150
// Bands of colour dripping and melting down the picture. "spread" widens the drips, "cycles"
// repeats the colour wheel down the bands, "speed" sets the flow, "smoothness" how hard the band
// edges are (0 soft, 1 sharp) and "offset" turns the colours.
uniform sampler2D tex;
uniform float time;
uniform float spread;
uniform float cycles;
uniform float speed;
uniform float smoothness;
uniform float offset;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 uv = texCoord;
  float t = time * speed * 0.3;
  // Each column drips by its own amount.
  float drip = 0.0;
  for (int i = 1; i < 5; i++) {
    float fi = float(i);
    drip += sin(uv.x * dimensions.x / dimensions.y * fi * 5.0 * (0.3 + spread) + t * fi * 0.7 + fi) / fi;
  }
  float y = uv.y + drip * 0.08 * spread + t * 0.2;
  float bands = y * (2.0 + cycles * 4.0);
  float band = fract(bands);
  float edge = mix(0.5, 0.02, smoothness);
  float shape = smoothstep(0.0, edge, band) * smoothstep(1.0, 1.0 - edge, band);
  vec3 c = 0.5 + 0.5 * cos(6.2831 * (floor(bands) * 0.13 + offset * 0.5 + vec3(0.0, 0.33, 0.67)));
  c *= 0.35 + 0.65 * shape;
  vec4 picture = texture(tex, texCoord);
  c = mix(c, c * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(c, 1.0);
}

#version 150
// Rounded spectrum bars bumping up from the floor, shaded from "minColor" at their foot to
// "maxColor" at their top. The quad is drawn upside down, so texCoord.y runs up from the floor.
uniform sampler2D tex;
uniform float audio[256];
uniform vec3 minColor;
uniform vec3 maxColor;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

void main() {
  const float bars = 40.0;
  vec2 uv = texCoord;
  float index = floor(uv.x * bars);
  float cell = fract(uv.x * bars);
  float level = spectrum((index + 0.5) / bars);
  float rest = 0.04 + 0.03 * sin(index * 0.9) * sin(index * 0.37);
  float top = rest + level * 0.85;
  // Straight sides and a round cap.
  float halfWidth = 0.36;
  float side = (cell - 0.5) / halfWidth;
  float cap = 0.03 * sqrt(max(1.0 - side * side, 0.0));
  float inside = step(abs(side), 1.0) * step(uv.y, top - 0.03 + cap);
  float ramp = clamp(uv.y / max(top, 0.05), 0.0, 1.0);
  vec3 bar = mix(minColor, maxColor, ramp) * (0.55 + 0.45 * ramp);
  // Light on the bar's left edge and a glow above its cap.
  bar += vec3(0.25) * smoothstep(0.2, 0.0, abs(cell - 0.5 + halfWidth * 0.7)) * inside;
  float glow = exp(-max(uv.y - top, 0.0) * 18.0) * step(top, uv.y) * smoothstep(0.5, 0.2, abs(cell - 0.5));
  vec3 background = mix(minColor * 0.06, vec3(0.01), uv.y);
  vec3 color = mix(background, bar, inside) + maxColor * glow * 0.5 * level;
  // The floor line and a faint reflection of the bars in it.
  color += mix(minColor, maxColor, 0.5) * exp(-uv.y * 160.0) * 0.6;
  vec4 picture = texture(tex, vec2(uv.x, 1.0 - uv.y));
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}

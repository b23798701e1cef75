#version 150
// Two rings of coloured balls round a hue wheel, turning in opposite directions. Each ball
// swells with its part of the spectrum (bass at the top, the highs round the sides) times
// "amount"; without audio the program is sent ones, so every ball shows at full size.
// "ballDistance" sets the wheel's radius.
uniform float audio[256];
uniform float amount;
uniform sampler2D tex;
uniform float ballDistance;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0);
}

vec3 hue(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  const float TAU = 6.28318;
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float theta = atan(p.x, -p.y);
  vec3 color = vec3(0.02);
  float glow = 0.0;
  for (int ring = 0; ring < 2; ring++) {
    float count = ring == 0 ? 16.0 : 8.0;
    float radius = (0.1 + 0.1 * ballDistance) * (ring == 0 ? 1.0 : 0.55);
    float turn = time * (ring == 0 ? 0.3 : -0.45);
    float step = TAU / count;
    float index = floor((theta - turn) / step + 0.5);
    float angle = index * step + turn;
    float place = mod(index, count) / count;
    // Round the wheel from the bass at the top to the highs at the bottom, on both sides.
    float band = abs(fract(place + 0.5) - 0.5) * 2.0;
    float level = clamp(spectrum(band * 0.85 + float(ring) * 0.1) * amount, 0.0, 1.5);
    vec2 centre = radius * vec2(sin(angle), -cos(angle));
    float size = (0.022 + 0.03 * level) * (ring == 0 ? 1.0 : 0.8);
    float d = length(p - centre);
    vec3 ball = hue(place + float(ring) * 0.5);
    // A ball lit from the top left, over its own glow.
    vec2 local = (p - centre) / size;
    float shade = 0.6 + 0.4 * clamp(dot(normalize(vec3(local, 0.6)), normalize(vec3(-0.5, -0.6, 0.7))), 0.0, 1.0);
    color = mix(color, ball * shade, smoothstep(size, size * 0.85, d));
    color += ball * size * size / (d * d + 0.0005) * 0.08;
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.2;
  outputColor = vec4(color, 1.0);
}

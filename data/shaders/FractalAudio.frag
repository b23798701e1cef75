#version 150
// A Julia set breathing with the 14 bands: the lows zoom in, the mids turn its constant, the
// highs light its filaments. "enableAudio" sets how strongly the bands act.
uniform float audio[14];
uniform sampler2D tex;
uniform float enableAudio;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.15, 0.35))); }

void main() {
  float lows = 0.0, mids = 0.0, highs = 0.0;
  for (int i = 0; i < 14; i++) {
    float v = clamp(audio[i], 0.0, 1.0);
    if (i < 5) lows += v / 5.0;
    else if (i < 9) mids += v / 4.0;
    else highs += v / 5.0;
  }
  float drive = 0.5 + 0.5 * clamp(enableAudio, 0.0, 1.0);
  lows *= drive;
  mids *= drive;
  highs *= drive;

  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 z = (texCoord - 0.5) * vec2(aspect, 1.0) * (2.6 / (1.0 + lows * 0.8));
  // c walks just inside the rim of the Mandelbrot set's main cardioid, where the Julia sets
  // stay connected and full of spirals.
  float angle = 2.2 + 0.6 * sin(time * 0.11) + mids * 0.8;
  vec2 w = vec2(cos(angle), sin(angle)) * 0.5;
  vec2 c = 0.985 * (w - vec2(w.x * w.x - w.y * w.y, 2.0 * w.x * w.y));
  float n = 0.0;
  const float limit = 96.0;
  for (int i = 0; i < 96; i++) {
    z = vec2(z.x * z.x - z.y * z.y, 2.0 * z.x * z.y) + c;
    if (dot(z, z) > 64.0) break;
    n += 1.0;
  }
  vec3 color;
  if (n < limit) {
    float smoothN = max(n - log2(log2(dot(z, z))) + 4.0, 0.0);
    float v = log(smoothN + 1.0) / log(limit);
    color = palette(v * 2.2 + time * 0.04 + lows * 0.25) * smoothstep(0.05, 0.6, v) * (0.9 + highs);
    // The filaments close to the set burn white with the highs.
    color += vec3(1.0) * pow(v, 4.0) * (0.2 + highs);
  } else {
    color = palette(time * 0.04 + 0.5) * (0.08 + lows * 0.4);
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.1;
  outputColor = vec4(color, 1.0);
}

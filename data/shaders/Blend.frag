#version 150

// Blends the upper layer tex2 onto the lower layer tex with the formula of mode (the order of the
// blend-mode names). Mode 0 ("Mix") fades to the upper layer by amount; every other mode is
// applied at the strength alpha. A transparent lower layer lets the upper layer show as it is.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform int mode;
uniform float amount;
uniform float alpha;

in vec2 texCoord;
out vec4 outputColor;

float softLight(float a, float b) {
  return b <= 0.5 ? a - (1.0 - 2.0 * b) * a * (1.0 - a)
                  : a + (2.0 * b - 1.0) * ((a <= 0.25 ? ((16.0 * a - 12.0) * a + 4.0) * a : sqrt(a)) - a);
}

vec3 blend(vec3 a, vec3 b) {
  if (mode == 1) return a * b;
  if (mode == 2) return 1.0 - (1.0 - a) * (1.0 - b);
  if (mode == 3) return min(a, b);
  if (mode == 4) return max(a, b);
  if (mode == 5) return abs(a - b);
  if (mode == 6) return a + b - 2.0 * a * b;
  if (mode == 7) return mix(2.0 * a * b, 1.0 - 2.0 * (1.0 - a) * (1.0 - b), step(0.5, a));
  if (mode == 8) return mix(2.0 * a * b, 1.0 - 2.0 * (1.0 - a) * (1.0 - b), step(0.5, b));
  if (mode == 9) return vec3(softLight(a.r, b.r), softLight(a.g, b.g), softLight(a.b, b.b));
  if (mode == 10) return min(a / max(1.0 - b, 1e-5), 1.0);
  if (mode == 11) return min(a + b, 1.0);
  if (mode == 12) return 1.0 - min((1.0 - a) / max(b, 1e-5), 1.0);
  if (mode == 13) return max(a + b - 1.0, 0.0);
  return b;
}

void main() {
  vec4 lower = texture(tex, texCoord);
  vec4 upper = texture(tex2, texCoord);
  float strength = clamp(mode == 0 ? amount : alpha, 0.0, 1.0);
  if (lower.a <= 0.0) {
    outputColor = vec4(upper.rgb, upper.a * strength);
    return;
  }
  vec3 blended = blend(lower.rgb, upper.rgb);
  outputColor = vec4(mix(lower.rgb, blended, strength * upper.a), max(lower.a, upper.a * strength));
}

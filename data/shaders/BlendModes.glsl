// The fourteen blend modes by number (the order of the blend-mode names) of an upper colour b
// over a lower colour a, per channel as the W3C compositing specification defines them. Mode 0
// ("Mix") gives the upper colour: each effect fades to it by an amount of its own.

float hardLightChannel(float a, float b) {
  return b <= 0.5 ? 2.0 * a * b : 1.0 - 2.0 * (1.0 - a) * (1.0 - b);
}

float softLightChannel(float a, float b) {
  if (b <= 0.5) return a - (1.0 - 2.0 * b) * a * (1.0 - a);
  float d = a <= 0.25 ? ((16.0 * a - 12.0) * a + 4.0) * a : sqrt(a);
  return a + (2.0 * b - 1.0) * (d - a);
}

// Black stays black, a white upper colour gives white; no division by zero either way.
float colorDodgeChannel(float a, float b) {
  if (a <= 0.0) return 0.0;
  if (b >= 1.0) return 1.0;
  return min(1.0, a / (1.0 - b));
}

// White stays white, a black upper colour gives black.
float colorBurnChannel(float a, float b) {
  if (a >= 1.0) return 1.0;
  if (b <= 0.0) return 0.0;
  return 1.0 - min(1.0, (1.0 - a) / b);
}

float blendChannel(float a, float b, int mode) {
  if (mode == 1) return a * b;
  if (mode == 2) return 1.0 - (1.0 - a) * (1.0 - b);
  if (mode == 3) return min(a, b);
  if (mode == 4) return max(a, b);
  if (mode == 5) return abs(a - b);
  if (mode == 6) return a + b - 2.0 * a * b;
  if (mode == 7) return hardLightChannel(b, a);
  if (mode == 8) return hardLightChannel(a, b);
  if (mode == 9) return softLightChannel(a, b);
  if (mode == 10) return colorDodgeChannel(a, b);
  if (mode == 11) return min(1.0, a + b);
  if (mode == 12) return colorBurnChannel(a, b);
  if (mode == 13) return max(0.0, a + b - 1.0);
  return b;
}

vec3 blendColors(vec3 a, vec3 b, int mode) {
  return vec3(blendChannel(a.r, b.r, mode), blendChannel(a.g, b.g, mode), blendChannel(a.b, b.b, mode));
}

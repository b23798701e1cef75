/*
 * Turns hue, saturation and brightness into RGB bytes by finding the hue's sector and blending
 * between the colours at its two ends.
 */
#include "ofColor.h"

#include <algorithm>
#include <cmath>

void ofColor::setHsb(float hue, float saturation, float brightness, float alpha) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); };
  float s = std::clamp(saturation, 0.0f, 255.0f) / 255.0f;
  float v = std::clamp(brightness, 0.0f, 255.0f);
  a = byte(alpha);
  if (s <= 0.0f) {
    r = g = b = byte(v);
    return;
  }
  // Six sectors of the hue circle, each 255 / 6 wide.
  float h = std::fmod(hue, 255.0f);
  // fmod keeps the sign of the hue: -10 becomes 245.
  if (h < 0) h += 255.0f;
  // Hue 85 gives sector 2 with f = 0, so row {p, v, t}: pure green at full saturation.
  float sector = h / 255.0f * 6.0f;
  int index = static_cast<int>(sector) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  r = byte(rgb[index][0]);
  g = byte(rgb[index][1]);
  b = byte(rgb[index][2]);
}

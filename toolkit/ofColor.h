/*
 * Holds colours as floats or as bytes, both opaque white by default; the byte form converts to the
 * float one by dividing by 255.
 */
#pragma once
#include <cstdint>

struct ofFloatColor {
  float r = 1, g = 1, b = 1, a = 1;
  ofFloatColor() = default;
  ofFloatColor(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
};

struct ofColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  ofColor() = default;
  // Not explicit, so a plain int converts to an opaque grey.
  ofColor(int gray, int alpha = 255) : r(gray), g(gray), b(gray), a(alpha) {}
  ofColor(int r, int g, int b, int a = 255) : r(r), g(g), b(b), a(a) {}
  ofFloatColor toFloat() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Hue, saturation and brightness on the 0..255 scale, the hue wrapping round at 255.
  void setHsb(float hue, float saturation, float brightness, float alpha = 255.0f);
};

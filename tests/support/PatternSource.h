#pragma once
#include "sources/VideoSource.h"

#include <array>

// A video source whose frame is four solid quadrants, red, green / blue, white, at the output
// resolution. Counts its rendered frames.
class PatternSource : public VideoSource {
public:
  explicit PatternSource(std::string id);

  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override { return {{"videoSourceType", type}, {"id", sourceId}}; }

  int framesRendered = 0;
  int setups = 0;
};

// One RGBA pixel read back from a frame buffer.
using Rgba = std::array<int, 4>;

// A source whose frames are one flat colour. Counts its rendered frames.
class FlatSource : public PatternSource {
public:
  explicit FlatSource(std::string id, Rgba colour = {0, 0, 0, 0});
  void saveFrame() override;
  Rgba colour;
};

Rgba readPixel(ofFbo &fbo, int x, int y);
// Fills a frame buffer with one colour.
void fillFrame(ofFbo &fbo, Rgba color);
// Whether every channel of a is within tolerance of b.
bool near(Rgba a, Rgba b, int tolerance = 2);

inline const Rgba Red = {255, 0, 0, 255};
inline const Rgba Green = {0, 255, 0, 255};
inline const Rgba Blue = {0, 0, 255, 255};
inline const Rgba White = {255, 255, 255, 255};
inline const Rgba Clear = {0, 0, 0, 0};

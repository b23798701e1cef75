#pragma once
#include "shaders/generators/FullHouseSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "ofMesh.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

// Trails of circles wandering through noise, one hue per trail, drawn with the toolkit. The
// program is loaded like every generator's but never bound.
class FullHouseShader : public GeneratorShader {
public:
  // Seeds added by each setup; each coordinate lies in [0, SeedRange).
  static constexpr int SeedsPerSetup = 100;
  static constexpr float SeedRange = 1000.0f;

  explicit FullHouseShader(FullHouseSettings *settings)
      : GeneratorShader(settings, "FullHouse", Panel::Rows, 0), settings(settings) {}

  FullHouseSettings *settings;
  // Where each trail starts in the noise field.
  std::vector<glm::vec2> seeds;

  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeFullHouse; }
  // The trails drawn: "Count", but never more than there are seeds.
  int trailCount() const;
  // Circles per trail: every whole step below the length, so 10.5 gives 11 and 10 gives 10.
  static int stepCount(float length) { return length > 0 ? static_cast<int>(std::ceil(length)) : 0; }
  // Trail i's hue of n on the 0..255 circle.
  static int trailHue(int i, int n) { return (i * 255) / n % 255; }

private:
  // The frame's circles, kept to reuse their storage.
  ofMesh circles;
};

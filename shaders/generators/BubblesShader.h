#pragma once
#include "ofFbo.h"
#include "ofShader.h"
#include "shaders/generators/BubblesSettings.h"
#include "shaders/generators/GeneratorShader.h"

#include <vector>

// Layers of lit, translucent bubbles drifting up towards the viewer.
class BubblesShader : public GeneratorShader {
public:
  explicit BubblesShader(BubblesSettings *settings)
      : GeneratorShader(settings, "Bubbles", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  BubblesSettings *settings;

  void setup() override;
  // Finds where the bubbles of the cells in view can reach, then shades.
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void releaseFrames() override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeBubbles; }

protected:
  void setUniforms(ofFbo &) override;

private:
  // Every cell in view of every layer, into cells, by the program's CELLS variant.
  void findCells(float aspect);
  // The program's limit on "maxIterations".
  static constexpr int MaxLayers = 24;
  std::vector<float> depths = std::vector<float>(MaxLayers), rises = std::vector<float>(MaxLayers);
  ofShader cellsProgram;
  std::shared_ptr<ofFbo> cells = std::make_shared<ofFbo>();
  int tileSide = 0;
};

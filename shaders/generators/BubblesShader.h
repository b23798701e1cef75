#pragma once
#include "shaders/generators/BubblesSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Layers of lit, translucent bubbles drifting up towards the viewer.
class BubblesShader : public GeneratorShader {
public:
  explicit BubblesShader(BubblesSettings *settings)
      : GeneratorShader(settings, "Bubbles", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  BubblesSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeBubbles; }

protected:
  void setUniforms(ofFbo &) override;

private:
  // The program's limit on "maxIterations".
  static constexpr int MaxLayers = 24;
};

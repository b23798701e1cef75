#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/WarpSettings.h"

// Noise warped by noise warped by noise: marbled flows drawn through one of four colormaps.
class WarpShader : public GeneratorShader {
public:
  explicit WarpShader(WarpSettings *settings)
      : GeneratorShader(settings, "Warp", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  WarpSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeWarp; }

protected:
  void setUniforms(ofFbo &) override;
};

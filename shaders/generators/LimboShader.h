#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/LimboSettings.h"

// Rings of colour rippling out of a wavering centre, as if falling through a tunnel of light.
class LimboShader : public GeneratorShader {
public:
  explicit LimboShader(LimboSettings *settings)
      : GeneratorShader(settings, "Limbo", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  LimboSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeLimbo; }

protected:
  void setUniforms(ofFbo &) override;
};

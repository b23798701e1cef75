#pragma once
#include "shaders/generators/FibersSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Bundles of silky fibres combed along a slow flow. "shaderValue" sets how tightly they twist.
class FibersShader : public GeneratorShader {
public:
  explicit FibersShader(FibersSettings *settings)
      : GeneratorShader(settings, "Fibers", Panel::None), settings(settings) {}

  FibersSettings *settings;

  ShaderType type() override { return ShaderTypeFibers; }
};

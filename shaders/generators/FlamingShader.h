#pragma once
#include "shaders/generators/FlamingSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Tongues of fire licking upwards. "shaderValue" sets how fiercely it burns.
class FlamingShader : public GeneratorShader {
public:
  explicit FlamingShader(FlamingSettings *settings)
      : GeneratorShader(settings, "Flaming", Panel::Title), settings(settings) {}

  FlamingSettings *settings;

  ShaderType type() override { return ShaderTypeFlaming; }
};

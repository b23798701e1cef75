#pragma once
#include "shaders/generators/DiffusionSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Loads its program and keeps its panel, but draws nothing: the node shows what the caller
// cleared the canvas to.
class DiffusionShader : public GeneratorShader {
public:
  explicit DiffusionShader(DiffusionSettings *settings)
      : GeneratorShader(settings, "Diffusion", Panel::Title), settings(settings) {}

  DiffusionSettings *settings;

  void shade(std::shared_ptr<ofFbo>, std::shared_ptr<ofFbo>) override {}
  ShaderType type() override { return ShaderTypeDiffusion; }
};

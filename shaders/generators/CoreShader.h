#pragma once
#include "shaders/generators/CoreSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A reactor core: rings of glowing shapes spinning around a hot centre.
class CoreShader : public GeneratorShader {
public:
  explicit CoreShader(CoreSettings *settings)
      : GeneratorShader(settings, "Core", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  CoreSettings *settings;

  ShaderType type() override { return ShaderTypeCore; }

protected:
  void beginCanvas(ofFbo &frame) override;
  void setUniforms(ofFbo &) override;
};

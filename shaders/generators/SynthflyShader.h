#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SynthflySettings.h"

// Flying low over a stack of glowing synthwave terrain planes towards a banded sun.
class SynthflyShader : public GeneratorShader {
public:
  explicit SynthflyShader(SynthflySettings *settings)
      : GeneratorShader(settings, "Synthfly", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  SynthflySettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeSynthfly; }

protected:
  void setUniforms(ofFbo &) override;
};

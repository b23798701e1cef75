#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SwirlingSoulSettings.h"

// A glowing wisp swirling around a centre that the position pad places.
class SwirlingSoulShader : public GeneratorShader {
public:
  explicit SwirlingSoulShader(SwirlingSoulSettings *settings)
      : GeneratorShader(settings, "SwirlingSoul", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  SwirlingSoulSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeSwirlingSoul; }

protected:
  void setUniforms(ofFbo &) override;
};

#pragma once
#include "shaders/generators/ChromeGrillSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Polished chrome bars of a grill, rippling as the warp bends them, mirroring a studio sky.
class ChromeGrillShader : public GeneratorShader {
public:
  explicit ChromeGrillShader(ChromeGrillSettings *settings)
      : GeneratorShader(settings, "ChromeGrill", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  ChromeGrillSettings *settings;

  ShaderType type() override { return ShaderTypeChromeGrill; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("color", settings->color->value);
    shader.setUniform1f("warp", settings->warp->value);
  }
};

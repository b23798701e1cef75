/*
 * Passes four settings to the program unchanged; it has no panel code of its own and leaves the
 * rows to the base.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PerplexionSettings.h"

// An interference of three parametric waves; "Speed" scales the program's own clock.
class PerplexionShader : public GeneratorShader {
public:
  explicit PerplexionShader(PerplexionSettings *settings)
      : GeneratorShader(settings, "Perplexion", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // Not copied: setUniforms reads the current values through this pointer, so a changed value is
  // picked up the next time it runs.
  PerplexionSettings *settings;

  ShaderType type() override { return ShaderTypePerplexion; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("speed", settings->speed->value);
    shader.setUniform1f("alpha", settings->alpha->value);
    shader.setUniform1f("beta", settings->beta->value);
    shader.setUniform1f("gamma", settings->gamma->value);
  }
};

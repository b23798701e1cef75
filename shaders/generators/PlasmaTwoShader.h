/*
 * Feeds the PlasmaTwo program with three numbers from its settings; the rest of the drawing is
 * left to the base class.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PlasmaTwoSettings.h"

// A liquid plasma of rings and ripples around moving sources.
class PlasmaTwoShader : public GeneratorShader {
public:
  // The same pointer goes to the base and into the member below, whose derived type lets
  // setUniforms() reach alpha, gamma and delta without a cast.
  explicit PlasmaTwoShader(PlasmaTwoSettings *settings)
      : GeneratorShader(settings, "PlasmaTwo", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  PlasmaTwoSettings *settings;

  ShaderType type() override { return ShaderTypePlasmaTwo; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("alpha", settings->alpha->value);
    shader.setUniform1f("gamma", settings->gamma->value);
    shader.setUniform1f("delta", settings->delta->value);
  }
};

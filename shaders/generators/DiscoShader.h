/*
 * Draws with a program that gets its scale, clock rate and border from DiscoSettings; the flags
 * ask the base for texture, time and dimensions.
 */
#pragma once
#include "shaders/generators/DiscoSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A dance floor of glowing tiles under a turning light.
class DiscoShader : public GeneratorShader {
public:
  explicit DiscoShader(DiscoSettings *settings)
      : GeneratorShader(settings, "Disco", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // The pointer the base also receives, kept here under its concrete type so setUniforms can reach
  // these parameters.
  DiscoSettings *settings;

  ShaderType type() override { return ShaderTypeDisco; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("scaleX", settings->scaleX->value);
    shader.setUniform1f("scaleY", settings->scaleY->value);
    shader.setUniform1f("timeScale", settings->timeScale->value);
    shader.setUniform1f("border", settings->border->value);
  }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/TwistedCubesSettings.h"

// A vortex of cubes twisting into the distance.
class TwistedCubesShader : public GeneratorShader {
public:
  explicit TwistedCubesShader(TwistedCubesSettings *settings)
      : GeneratorShader(settings, "TwistedCubes", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  TwistedCubesSettings *settings;

  ShaderType type() override { return ShaderTypeTwistedCubes; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("spacing", settings->spacing->value);
    shader.setUniform1f("shape", settings->shape->value);
  }
};

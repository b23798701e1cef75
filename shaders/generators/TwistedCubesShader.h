#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/TwistedCubesSettings.h"

#include <string>
#include <vector>

// A vortex of cubes twisting into the distance.
class TwistedCubesShader : public GeneratorShader {
public:
  explicit TwistedCubesShader(TwistedCubesSettings *settings)
      : GeneratorShader(settings, "TwistedCubes", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  TwistedCubesSettings *settings;

  ShaderType type() override { return ShaderTypeTwistedCubes; }

protected:
  // At sharp cubes the march's sphere term weighs nothing: that setting gets a program without it.
  std::vector<std::string> defines() const override {
    // Only exactly 1: anywhere below, the sphere still rounds the cubes a little.
    if (settings->shape->value == 1.0f) return {"SHARP_CUBES"};
    return {};
  }
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("spacing", settings->spacing->value);
    shader.setUniform1f("shape", settings->shape->value);
  }
};

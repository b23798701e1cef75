/*
 * Passes the TriangleMap scale and speed to the program and leaves the panel to the base.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/TriangleMapSettings.h"

// A flight low over a land of flat-shaded triangles.
class TriangleMapShader : public GeneratorShader {
public:
  explicit TriangleMapShader(TriangleMapSettings *settings)
      : GeneratorShader(settings, "TriangleMap", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  TriangleMapSettings *settings;

  ShaderType type() override { return ShaderTypeTriangleMap; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("scale", settings->scale->value);
    // Applying the speed is left to the program: shadeTime is not overridden, so scaling the clock
    // as well would count it twice.
    shader.setUniform1f("speed", settings->speed->value);
  }
};

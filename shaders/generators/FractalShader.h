#pragma once
#include "shaders/generators/FractalSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A Julia set whose constant travels along the edge of the Mandelbrot set. No input pin.
class FractalShader : public GeneratorShader {
public:
  explicit FractalShader(FractalSettings *settings)
      : GeneratorShader(settings, "Fractal", Panel::Rows, UniformDimensions | UniformTime), settings(settings) {}

  FractalSettings *settings;

  int inputCount() override { return 0; }
  ShaderType type() override { return ShaderTypeFractal; }

protected:
  void setUniforms(ofFbo &) override { shader.setUniform1f("zoom", settings->zoom->value); }
};

/*
 * Feeds the grid settings to the "Cyber Run" program. The base's shade sends texture, time and
 * dimensions, then calls setUniforms for the six values particular to this class.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/GridRunSettings.h"

// A run down a neon corridor of grid lines, floor and ceiling, into fog.
class GridRunShader : public GeneratorShader {
public:
  // UniformShaderValue is left out because the first listed parameter, zoom, goes out under its
  // own name in setUniforms.
  explicit GridRunShader(GridRunSettings *settings)
      : GeneratorShader(settings, "Cyber Run", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // Hides the base's settings pointer with one of the derived type, so the named parameters can be
  // reached; both point to the same object.
  GridRunSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeGridRun; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("zoom", settings->zoom->value);
    setColorUniform("color", *settings->color);
    shader.setUniform1f("perspective", settings->perspective->value);
    shader.setUniform1f("gridSkew", settings->gridSkew->value);
    shader.setUniform1f("lineWobble", settings->lineWobble->value);
    shader.setUniform1f("fogPosition", settings->fogPosition->value);
  }
};

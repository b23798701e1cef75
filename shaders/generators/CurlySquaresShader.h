/*
 * Ties the curly squares program to its settings and panel; setUniforms sends just the program's
 * own values, while the flags given to the base ask it for the texture, time and dimensions.
 */
#pragma once
#include "shaders/generators/CurlySquaresSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Squares curling into spirals, nested and turning.
class CurlySquaresShader : public GeneratorShader {
public:
  explicit CurlySquaresShader(CurlySquaresSettings *settings)
      : GeneratorShader(settings, "CurlySquares", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  CurlySquaresSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeCurlySquares; }
  bool shadesOpaque() override { return true; }

protected:
  void setUniforms(ofFbo &) override;
};

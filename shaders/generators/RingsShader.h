/*
 * Ties the Rings program to its settings, with custom panel rows for the count and the colour.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/RingsSettings.h"

// Concentric rings rippling outwards in one colour. No input pin.
class RingsShader : public GeneratorShader {
public:
  explicit RingsShader(RingsSettings *settings)
      : GeneratorShader(settings, "Rings", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  RingsSettings *settings;

  // Zero inputs means the node makes its picture without any other node feeding it.
  int inputCount() override { return 0; }
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeRings; }

protected:
  void setUniforms(ofFbo &) override;
};

/*
 * Ties the Psycurves program to its settings, with its own panel rows and its own uniforms.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PsycurvesSettings.h"

// Interlaced curves bending around each other in cycling colours.
class PsycurvesShader : public GeneratorShader {
public:
  explicit PsycurvesShader(PsycurvesSettings *settings)
      : GeneratorShader(settings, "Psycurves", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  PsycurvesSettings *settings;

  // Lays out the rows by hand, which is how colorCycle gets one although it isn't in the settings'
  // parameter list.
  void drawSettings() override;
  ShaderType type() override { return ShaderTypePsycurves; }

protected:
  void setUniforms(ofFbo &) override;
};

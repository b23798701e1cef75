/*
 * Ties the SpectrumClash program to its settings and sends no uniforms of its own.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SpectrumClashSettings.h"

class SpectrumClashShader : public GeneratorShader {
public:
  /* The base gets the argument, since the member of the same name is not set until the base is
     built. */
  explicit SpectrumClashShader(SpectrumClashSettings *settings)
      : GeneratorShader(settings, "SpectrumClash", Panel::Title), settings(settings) {}

  SpectrumClashSettings *settings;

  ShaderType type() override { return ShaderTypeSpectrumClash; }
};

/*
 * Binds the diffraction program to its settings and panel rows. Texture, time and dimensions are
 * asked of the base through the constructor's flags, so setUniforms covers the settings alone.
 */
#pragma once
#include "shaders/generators/DiffractorSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Light split by a grating of slits into shifting rainbow fringes.
class DiffractorShader : public GeneratorShader {
public:
  explicit DiffractorShader(DiffractorSettings *settings)
      : GeneratorShader(settings, "Diffractor", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  DiffractorSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeDiffractor; }
  bool shadesOpaque() override { return true; }

protected:
  void setUniforms(ofFbo &) override;
};

/*
 * Feeds the heptagon program from a settings object it only points to: the panel edits the tint,
 * and setUniforms sends both tint and threshold.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/HeptagonsSettings.h"
#include "widgets/CommonViews.h"

// Nested heptagons turning against each other, their edges lit where they cross the threshold.
class HeptagonsShader : public GeneratorShader {
public:
  explicit HeptagonsShader(HeptagonsSettings *settings)
      : GeneratorShader(settings, "Heptagons", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // A plain pointer, read while drawing and on the panel, so the settings must live as long as the
  // shader is used.
  HeptagonsSettings *settings;

  void drawSettings() override { CommonViews::ColorParameter(settings->colorTint); }
  ShaderType type() override { return ShaderTypeHeptagons; }

protected:
  void setUniforms(ofFbo &) override {
    setColorUniform("color", *settings->colorTint);
    shader.setUniform1f("colorThreshold", settings->colorThreshold->value);
  }
};

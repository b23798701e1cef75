/*
 * Draws the controls of the welcome rings and sends their uniforms, both from the same settings.
 * Unlike cycles, the palette is a plain number without an oscillator.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/WelcomeRingsSettings.h"
#include "widgets/CommonViews.h"

// Rings of glowing particles circling the centre, coloured from one of eight palettes.
class WelcomeRingsShader : public GeneratorShader {
public:
  // The uniform flags are 0 because setUniforms below sends tex, time and dimensions itself; a
  // uniform dropped there is not requested anywhere else in this class.
  explicit WelcomeRingsShader(WelcomeRingsSettings *settings)
      : GeneratorShader(settings, "WelcomeRings", Panel::Rows, 0), settings(settings) {}

  WelcomeRingsSettings *settings;

  void drawSettings() override {
    CommonViews::FloatParameter(settings->cycles, settings->cyclesOscillator);
    CommonViews::IntParameter(settings->palette);
  }
  ShaderType type() override { return ShaderTypeWelcomeRings; }

protected:
  void setUniforms(ofFbo &frame) override {
    shader.setUniformTexture("tex", frame.getTexture(), 4);
    shader.setUniform1f("cycles", settings->cycles->value);
    shader.setUniform1i("palette", settings->palette->intValue);
    shader.setUniform1f("time", shadeTime());
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
  }
};

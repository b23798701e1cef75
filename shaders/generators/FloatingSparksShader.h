/*
 * Shows five of the settings as panel rows and copies the same five into the program's uniforms.
 */
#pragma once
#include "shaders/generators/FloatingSparksSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "widgets/CommonViews.h"

// Sparks rising and swaying like embers over a fire.
class FloatingSparksShader : public GeneratorShader {
public:
  explicit FloatingSparksShader(FloatingSparksSettings *settings)
      : GeneratorShader(settings, "Floating Sparks", Panel::Rows), settings(settings) {}

  FloatingSparksSettings *settings;

  // Each row pairs a value with its own oscillator. A crossed pair would still compile, as the
  // oscillators share one type.
  void drawSettings() override {
    CommonViews::FloatParameter(settings->glow, settings->glowOscillator);
    CommonViews::FloatParameter(settings->radius, settings->radiusOscillator);
    CommonViews::FloatParameter(settings->red, settings->redOscillator);
    CommonViews::FloatParameter(settings->green, settings->greenOscillator);
    CommonViews::FloatParameter(settings->blue, settings->blueOscillator);
  }
  ShaderType type() override { return ShaderTypeFloatingSparks; }

protected:
  // The uniform strings differ from the settings' names and must match the program's. Red is
  // multiplied by 0.7 in double and then narrowed, so its default 1 goes out as 0.7 and its top
  // value 2 as 1.4.
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("distancePower", settings->glow->value);
    shader.setUniform1f("radiusMultiplier", settings->radius->value);
    // Red runs hot in the program, so it is toned down here.
    shader.setUniform1f("redMultiplier", static_cast<float>(static_cast<double>(settings->red->value) * 0.7));
    shader.setUniform1f("greenMultiplier", settings->green->value);
    shader.setUniform1f("blueMultiplier", settings->blue->value);
  }
};

/*
 * Sends the radius and colour factor to the SmokeRing program and leaves the drawing to the base
 * class.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SmokeRingSettings.h"

// A ring of smoke curling around itself.
class SmokeRingShader : public GeneratorShader {
public:
  explicit SmokeRingShader(SmokeRingSettings *settings)
      : GeneratorShader(settings, "SmokeRing", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  SmokeRingSettings *settings;

  ShaderType type() override { return ShaderTypeSmokeRing; }

protected:
  // Reads value at the time of the call, so whatever last changed the parameter, a row or an
  // oscillator, is what gets sent.
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("radius", settings->radius->value);
    shader.setUniform1f("colorFactor", settings->colorFactor->value);
  }
};

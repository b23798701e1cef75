/*
 * Declares the spiral generator, which replaces the clock, the uniforms and the settings panel of
 * GeneratorShader with its own.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SpiralSettings.h"

// A hypnotic two-colour spiral; "Speed" scales the clock.
class SpiralShader : public GeneratorShader {
public:
  explicit SpiralShader(SpiralSettings *settings)
      : GeneratorShader(settings, "Spiral", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  SpiralSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeSpiral; }

protected:
  // Overrides the base time, so whatever asks for the clock through this method gets it scaled.
  float shadeTime() override;
  void setUniforms(ofFbo &frame) override;
};

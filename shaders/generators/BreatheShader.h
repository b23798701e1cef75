/*
 * Runs the "Breathe" program with three floats of its own, besides the texture, time and
 * dimensions that its flags ask of the base class.
 */
#pragma once
#include "shaders/generators/BreatheSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A pattern of soft cells that swells and sinks like breathing.
class BreatheShader : public GeneratorShader {
public:
  explicit BreatheShader(BreatheSettings *settings)
      : GeneratorShader(settings, "Breathe", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  BreatheSettings *settings;

  ShaderType type() override { return ShaderTypeBreathe; }

protected:
  void setUniforms(ofFbo &) override {
    // The uniform's name differs from the setting's, so a change to either must keep this pairing.
    shader.setUniform1f("pulseIntensity", settings->zoom->value);
    shader.setUniform1f("warpSpeed", settings->warpSpeed->value);
    shader.setUniform1f("colorShift", settings->colorShift->value);
  }
};

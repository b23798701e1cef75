/*
 * Passes the Tissue settings to the program as uniforms. It draws no panel of its own, leaving
 * that to the base with Panel::Rows.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/TissueSettings.h"

// Folded, veined membranes drifting over each other.
class TissueShader : public GeneratorShader {
public:
  explicit TissueShader(TissueSettings *settings)
      : GeneratorShader(settings, "Tissue", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  TissueSettings *settings;

  ShaderType type() override { return ShaderTypeTissue; }

protected:
  void setUniforms(ofFbo &) override {
    // Sent as it is: the clock is not scaled here, unlike in SpiralShader.
    shader.setUniform1f("modulationSpeed", settings->modulationSpeed->value);
    shader.setUniform1f("distortionAmount", settings->distortionAmount->value);
    shader.setUniform1f("waveIntensity", settings->waveIntensity->value);
    // Has to go out as an integer: OpenGL rejects a float call on an int uniform and leaves its
    // old value.
    shader.setUniform1i("cycles", settings->cycles->intValue);
  }
};

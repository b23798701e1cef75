/*
 * Ties the SpaceRings program to its settings, draws the panel rows and declares the uniforms that
 * carry the rings' rotations.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SpaceRingsSettings.h"
#include "widgets/CommonViews.h"

// Tilted rings of particles orbiting in depth.
class SpaceRingsShader : public GeneratorShader {
public:
  // Has no UniformTime flag, because setUniforms() takes the time itself and sends the sines and
  // cosines made from it.
  explicit SpaceRingsShader(SpaceRingsSettings *settings)
      : GeneratorShader(settings, "SpaceRings", Panel::Rows, UniformTex | UniformDimensions),
        settings(settings) {}

  SpaceRingsSettings *settings;

  void drawSettings() override {
    CommonViews::FloatParameter(settings->particleSize, settings->particleSizeOscillator);
    // Shown as a whole number, though the program is sent the float value.
    CommonViews::IntParameter(settings->ringCount);
    CommonViews::FloatParameter(settings->colorVariation, settings->colorVariationOscillator);
  }
  ShaderType type() override { return ShaderTypeSpaceRings; }

protected:
  void setUniforms(ofFbo &) override;
};

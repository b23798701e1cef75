/*
 * Copies the six sky settings into a program for which the base is asked to supply texture, time
 * and dimensions.
 */
#pragma once
#include "shaders/generators/GalaxySettings.h"
#include "shaders/generators/GeneratorShader.h"

// A night sky with a spiral galaxy, stars and a moon, seen from a slowly drifting camera.
class GalaxyShader : public GeneratorShader {
public:
  explicit GalaxyShader(GalaxySettings *settings)
      : GeneratorShader(settings, "Galaxy", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // The same object the base receives, held under its own type so that setUniforms can read the
  // sky values.
  GalaxySettings *settings;

  ShaderType type() override { return ShaderTypeGalaxy; }

protected:
  // The uniform names match the settings' member names one for one, and no value is rescaled on
  // the way.
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("colorScale", settings->colorScale->value);
    shader.setUniform1f("starCount", settings->starCount->value);
    shader.setUniform1f("moonPhase", settings->moonPhase->value);
    shader.setUniform1f("skyBrightness", settings->skyBrightness->value);
    shader.setUniform1f("galaxyScale", settings->galaxyScale->value);
    shader.setUniform1f("cameraSpeed", settings->cameraSpeed->value);
  }
};

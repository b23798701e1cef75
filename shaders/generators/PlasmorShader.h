/*
 * Sends the two Plasmor controls to the program of that name and leaves the drawing to the base
 * class.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PlasmorSettings.h"

// Plasma veined like marble, flowing slowly.
class PlasmorShader : public GeneratorShader {
public:
  explicit PlasmorShader(PlasmorSettings *settings)
      : GeneratorShader(settings, "Plasmor", Panel::Rows, UniformTime | UniformDimensions), settings(settings) {}

  PlasmorSettings *settings;

  ShaderType type() override { return ShaderTypePlasmor; }

protected:
  // The frame isn't needed here, so its parameter has no name. The uniform names must match those
  // in the program.
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("beta", settings->beta->value);
    shader.setUniform1f("gamma", settings->gamma->value);
  }
};

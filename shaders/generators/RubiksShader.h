/*
 * Runs the Rubiks program with nothing but the uniforms its flags ask the base for.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/RubiksSettings.h"

// A turning cube of coloured tiles.
class RubiksShader : public GeneratorShader {
public:
  // Panel::None goes with settings that have no parameters to show.
  explicit RubiksShader(RubiksSettings *settings)
      : GeneratorShader(settings, "Rubiks", Panel::None, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  RubiksSettings *settings;

  ShaderType type() override { return ShaderTypeRubiks; }
};

/*
 * Ties the "ElectricEels" program to its settings; with no setUniforms here, what the program
 * receives is left to the base class.
 */
#pragma once
#include "shaders/generators/ElectricEelsSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Crackling ribbons of light snaking through the dark.
class ElectricEelsShader : public GeneratorShader {
public:
  explicit ElectricEelsShader(ElectricEelsSettings *settings)
      : GeneratorShader(settings, "ElectricEels", Panel::Title), settings(settings) {}

  ElectricEelsSettings *settings;

  ShaderType type() override { return ShaderTypeElectricEels; }
};

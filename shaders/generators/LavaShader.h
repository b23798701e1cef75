/*
 * Ties the Lava settings to the common generator pass, overriding nothing but the type and asking
 * for a title-only panel.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/LavaSettings.h"

class LavaShader : public GeneratorShader {
public:
  explicit LavaShader(LavaSettings *settings)
      : GeneratorShader(settings, "Lava", Panel::Title), settings(settings) {}

  LavaSettings *settings;

  ShaderType type() override { return ShaderTypeLava; }
};

/*
 * Binds the wavy generator to its settings and type; it overrides no uniforms or controls, leaving
 * both to GeneratorShader.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/WavySettings.h"

class WavyShader : public GeneratorShader {
public:
  explicit WavyShader(WavySettings *settings)
      : GeneratorShader(settings, "Wavy", Panel::Title), settings(settings) {}

  WavySettings *settings;

  ShaderType type() override { return ShaderTypeWavy; }
};

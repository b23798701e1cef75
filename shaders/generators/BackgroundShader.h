/*
 * Runs the "Background" program through the base class, adding no uniforms, clock or panel code of
 * its own.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/BackgroundSettings.h"

class BackgroundShader : public GeneratorShader {
public:
  explicit BackgroundShader(BackgroundSettings *settings)
      : GeneratorShader(settings, "Background", Panel::None), settings(settings) {}

  BackgroundSettings *settings;

  ShaderType type() override { return ShaderTypeBackground; }
};

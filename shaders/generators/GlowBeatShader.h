/*
 * Runs the "GlowBeat" program through the base class's standard shade, with the standard uniforms
 * and a panel showing just the title.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/GlowBeatSettings.h"

class GlowBeatShader : public GeneratorShader {
public:
  explicit GlowBeatShader(GlowBeatSettings *settings)
      : GeneratorShader(settings, "GlowBeat", Panel::Title), settings(settings) {}

  GlowBeatSettings *settings;

  ShaderType type() override { return ShaderTypeGlowBeat; }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/GlassySettings.h"

// Drops of glass flowing together, bending the light of a bright backdrop. "shaderValue" sets
// how strongly they refract.
class GlassyShader : public GeneratorShader {
public:
  explicit GlassyShader(GlassySettings *settings)
      : GeneratorShader(settings, "Glassy", Panel::Title), settings(settings) {}

  GlassySettings *settings;

  ShaderType type() override { return ShaderTypeGlassy; }
};

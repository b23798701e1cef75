#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/OctagramsSettings.h"

// A turning lattice of eight-pointed stars. "shaderValue" sets how far the stars open.
class OctagramsShader : public GeneratorShader {
public:
  explicit OctagramsShader(OctagramsSettings *settings)
      : GeneratorShader(settings, "Octagrams", Panel::None), settings(settings) {}

  OctagramsSettings *settings;

  ShaderType type() override { return ShaderTypeOctagrams; }
};

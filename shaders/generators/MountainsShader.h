#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/MountainsSettings.h"

// Ranges of mountains fading into the distance under a sky of the background colour.
class MountainsShader : public GeneratorShader {
public:
  explicit MountainsShader(MountainsSettings *settings)
      : GeneratorShader(settings, "Mountains", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  MountainsSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeMountains; }

protected:
  void setUniforms(ofFbo &) override;
};

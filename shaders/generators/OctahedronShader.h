#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/OctahedronSettings.h"

// A turning glass octahedron; on a transparent canvas unless "Enable Background" is on.
// Also the picture of the default preview frame.
class OctahedronShader : public GeneratorShader {
public:
  explicit OctahedronShader(OctahedronSettings *settings)
      : GeneratorShader(settings, "Octahedron", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  OctahedronSettings *settings;

  ShaderType type() override { return ShaderTypeOctahedron; }

protected:
  void beginCanvas(ofFbo &) override;
  void setUniforms(ofFbo &frame) override;
};

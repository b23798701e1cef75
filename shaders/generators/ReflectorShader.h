#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/ReflectorSettings.h"

// Light folded through a kaleidoscope of mirrors; u, v and w place its seed point.
class ReflectorShader : public GeneratorShader {
public:
  explicit ReflectorShader(ReflectorSettings *settings)
      : GeneratorShader(settings, "Reflector", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  ReflectorSettings *settings;

  ShaderType type() override { return ShaderTypeReflector; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("poly_u", settings->u->value);
    shader.setUniform1f("poly_v", settings->v->value);
    shader.setUniform1f("poly_w", settings->w->value);
  }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/MeltSettings.h"

// Bands of colour dripping and melting down the picture. No input pin.
class MeltShader : public GeneratorShader {
public:
  explicit MeltShader(MeltSettings *settings)
      : GeneratorShader(settings, "Melt", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  MeltSettings *settings;

  int inputCount() override { return 0; }
  std::string shortName() override { return "Melt"; }
  ShaderType type() override { return ShaderTypeMelt; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("spread", settings->spread->value);
    shader.setUniform1f("cycles", settings->cycles->value);
    shader.setUniform1f("speed", settings->speed->value);
    // The panel's "Smoothness" is the program's sharpness turned around.
    shader.setUniform1f("smoothness", 1.0f - settings->smoothness->value);
    shader.setUniform1f("offset", settings->offset->value);
  }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/IsoFractSettings.h"

// Isometric cubes folded into themselves, level within level.
class IsoFractShader : public GeneratorShader {
public:
  explicit IsoFractShader(IsoFractSettings *settings)
      : GeneratorShader(settings, "Isofractal", Panel::Rows, UniformTime | UniformDimensions), settings(settings) {}

  IsoFractSettings *settings;

  // Drawn as a video source, also keeps a copy of each picture in its own output frame buffer.
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeIsoFract; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("alpha", settings->alpha->value);
    shader.setUniform1f("beta", settings->beta->value);
    shader.setUniform1f("gamma", settings->gamma->value);
    shader.setUniform1f("delta", settings->delta->value);
  }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/VertexSettings.h"

// Layers of a drifting net of points joined by glowing lines, sparkling where they meet.
class VertexShader : public GeneratorShader {
public:
  explicit VertexShader(VertexSettings *settings)
      : GeneratorShader(settings, "Vertex", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  VertexSettings *settings;

  ShaderType type() override { return ShaderTypeVertex; }

protected:
  void setUniforms(ofFbo &) override {
    setColorUniform("color", *settings->color);
    shader.setUniform1f("layerCount", settings->layerCount->value);
    shader.setUniform1f("netSpeed", static_cast<float>(settings->netSpeed->value * 0.1));
    shader.setUniform1f("sparkleIntensity", settings->sparkleIntensity->value);
    shader.setUniform1f("lineThickness", settings->lineThickness->value);
    shader.setUniform1f("netRotation", settings->netRotation->value);
    shader.setUniform1f("glowStrength", settings->glowStrength->value);
    shader.setUniform1i("colorMode", settings->colorMode->intValue);
    shader.setUniform1f("pulseFrequency", settings->pulseFrequency->value);
    shader.setUniform1f("netScale", settings->netScale->value);
    shader.setUniform1f("edgeFade", settings->edgeFade->value);
  }
};

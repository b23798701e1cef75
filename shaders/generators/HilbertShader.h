#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/HilbertSettings.h"
#include "widgets/CommonViews.h"

// A Hilbert curve tracing itself through the picture; its one value tints it as "color".
class HilbertShader : public GeneratorShader {
public:
  explicit HilbertShader(HilbertSettings *settings)
      : GeneratorShader(settings, "Empty", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  HilbertSettings *settings;

  void drawSettings() override { CommonViews::FloatParameter(settings->shaderValue, settings->shaderValueOscillator); }
  ShaderType type() override { return ShaderTypeHilbert; }

protected:
  void setUniforms(ofFbo &) override { shader.setUniform1f("color", settings->shaderValue->value); }
};

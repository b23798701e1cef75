#pragma once
#include "shaders/generators/FujiSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A snow-capped volcano before a setting sun, clouds drifting past, a grid running to the horizon.
// It ignores its input and has no input pin.
class FujiShader : public GeneratorShader {
public:
  explicit FujiShader(FujiSettings *settings)
      : GeneratorShader(settings, "fuji", Panel::Rows, UniformDimensions | UniformTime), settings(settings) {}

  FujiSettings *settings;

  int inputCount() override { return 0; }
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeFuji; }

protected:
  float shadeTime() override { return GeneratorShader::shadeTime() * settings->speed->value; }
  void setUniforms(ofFbo &) override;
};

#pragma once
#include "shaders/generators/ColorWheelSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A wheel of coloured balls, each swelling with its part of the spectrum. Without audio every
// ball gets a full share, so the wheel still shows.
class ColorWheelShader : public GeneratorShader {
public:
  explicit ColorWheelShader(ColorWheelSettings *settings)
      : GeneratorShader(settings, "ColorWheel", Panel::Rows, 0), settings(settings) {}

  ColorWheelSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeColorWheel; }

protected:
  void setUniforms(ofFbo &frame) override;
};

/*
 * One-input node built straight on Shader, so it loads its program, draws and lays out its panel
 * itself.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/ColorStepperSettings.h"

class ColorStepperShader : public Shader {
public:
  explicit ColorStepperShader(ColorStepperSettings *settings) : Shader(settings), settings(settings) {}

  /* Read on each shade, so it must stay valid as long as the node renders. */
  ColorStepperSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeColorStepper; }
};

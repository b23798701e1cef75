/*
 * A one-input node built straight on Shader, so it loads its program, draws and lays out its panel
 * by itself.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/PixelSettings.h"

class PixelShader : public Shader {
public:
  explicit PixelShader(PixelSettings *settings) : Shader(settings), settings(settings) {}

  PixelSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypePixel; }
};

/*
 * Declares a one-input node on Shader that loads its own program, draws with it and lays out its
 * own panel; the settings are borrowed.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/SolidColorSettings.h"

class SolidColorShader : public Shader {
public:
  explicit SolidColorShader(SolidColorSettings *settings) : Shader(settings), settings(settings) {}

  SolidColorSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeSolidColor; }
};

/*
 * Implements Shader directly rather than through EffectShader, so it loads its own program and
 * does its own drawing for a single input.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/HSBSettings.h"

class HSBShader : public Shader {
public:
  explicit HSBShader(HSBSettings *settings) : Shader(settings), settings(settings) {}

  HSBSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  /* True because shade itself clears the canvas before drawing. */
  bool shadeClearsCanvas() override { return true; }
  ShaderType type() override { return ShaderTypeHSB; }
};

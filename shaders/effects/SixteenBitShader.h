/*
 * Declares a one-input node that handles its own program, drawing and settings panel directly on
 * Shader; the borrowed settings pointer must outlive it.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/SixteenBitSettings.h"

class SixteenBitShader : public Shader {
public:
  explicit SixteenBitShader(SixteenBitSettings *settings) : Shader(settings), settings(settings) {}

  SixteenBitSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeSixteenBit; }
};

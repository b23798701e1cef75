/*
 * Derives from Shader directly, so this class loads its own program, sets each uniform itself and
 * reports its type and its single input.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/BlurSettings.h"

class BlurShader : public Shader {
public:
  explicit BlurShader(BlurSettings *settings) : Shader(settings), settings(settings) {}

  BlurSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeBlur; }
};

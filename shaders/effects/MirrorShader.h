/*
 * Implements Shader directly for one input, loading its own program and drawing its own panel.
 * Unlike HSBShader, it does not override shadeClearsCanvas.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/MirrorSettings.h"

class MirrorShader : public Shader {
public:
  explicit MirrorShader(MirrorSettings *settings) : Shader(settings), settings(settings) {}

  MirrorSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeMirror; }
};

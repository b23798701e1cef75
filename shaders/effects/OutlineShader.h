#pragma once
#include "graph/Shader.h"
#include "ofShader.h"
#include "shaders/effects/OutlineSettings.h"

// Renders through its own stroke program; the base program stays unloaded.
class OutlineShader : public Shader {
public:
  explicit OutlineShader(OutlineSettings *settings) : Shader(settings), settings(settings) {}

  OutlineSettings *settings;
  ofShader strokeProgram;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeOutline; }
};

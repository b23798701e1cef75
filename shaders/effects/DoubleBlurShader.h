/*
 * Blurs its one input in two passes, with workBuffer carrying the first pass's picture into the
 * second and sendUniforms called with a direction for each.
 */
#pragma once
#include "graph/Shader.h"
#include "ofFbo.h"
#include "shaders/effects/DoubleBlurSettings.h"

class DoubleBlurShader : public Shader {
public:
  explicit DoubleBlurShader(DoubleBlurSettings *settings)
      : Shader(settings), settings(settings), workBuffer(std::make_shared<ofFbo>()) {}

  // The object also given to the base class, kept under its own type so blur values need no cast.
  DoubleBlurSettings *settings;
  // The horizontal pass; kept between frames and reallocated only when the input size changes.
  std::shared_ptr<ofFbo> workBuffer;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void releaseFrames() override;
  ShaderType type() override { return ShaderTypeDoubleBlur; }

private:
  void sendUniforms(const ofFbo &input, int direction);
};

#pragma once
#include "graph/Shader.h"
#include "ofFbo.h"
#include "shaders/effects/PaintSettings.h"

// Accumulates its input into a painting that persists until cleared.
class PaintShader : public Shader {
public:
  explicit PaintShader(PaintSettings *settings)
      : Shader(settings), settings(settings), paintBuffer(std::make_shared<ofFbo>()),
        backBuffer(std::make_shared<ofFbo>()) {}

  PaintSettings *settings;
  // The accumulated painting, at the input's size.
  std::shared_ptr<ofFbo> paintBuffer;
  // The next painting is drawn here from paintBuffer, then the two swap: a program never
  // samples the buffer it draws into.
  std::shared_ptr<ofFbo> backBuffer;
  bool clearRequested = false;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  // The painting starts again from the input, as after Clear.
  void releaseFrames() override;
  ShaderType type() override { return ShaderTypePaint; }
};

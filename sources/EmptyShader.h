#pragma once
#include "graph/Shader.h"
#include "sources/EmptySettings.h"

// The generator of "Select Shader" sources: draws its input (the source's own last frame)
// through "shaders/empty", without clearing the target first.
class EmptyShader : public Shader {
public:
  explicit EmptyShader(EmptySettings *settings) : Shader(settings), settings(settings) {}

  EmptySettings *settings;

  int inputCount() override { return 0; }
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
};

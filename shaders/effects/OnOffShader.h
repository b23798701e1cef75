/*
 * A one-input node that does its own drawing in shade.
 */
#pragma once
#include "graph/Shader.h"
#include "shaders/effects/OnOffSettings.h"

// Draws without a program.
class OnOffShader : public Shader {
public:
  explicit OnOffShader(OnOffSettings *settings) : Shader(settings), settings(settings) {}

  // The pointer the base also gets, typed so that enabled can be reached.
  OnOffSettings *settings;

  int inputCount() override { return 1; }
  void drawSettings() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeOnOff; }
};

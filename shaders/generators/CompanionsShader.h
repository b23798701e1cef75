#pragma once
#include "ofUtils.h"
#include "shaders/generators/CompanionsSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Two glowing companions circling each other around a point the position pad places. Runs on
// application time, so the time speed and offset do not touch it.
class CompanionsShader : public GeneratorShader {
public:
  explicit CompanionsShader(CompanionsSettings *settings)
      : GeneratorShader(settings, "Companions", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  CompanionsSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeCompanions; }

protected:
  float shadeTime() override { return ofGetElapsedTimef(); }
  void setUniforms(ofFbo &) override {
    shader.setUniform2f("position", settings->positionX->value, settings->positionY->value);
  }
};

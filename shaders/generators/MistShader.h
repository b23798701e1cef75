/*
 * Sends both colours and a clock of its own to the mist program.
 */
#pragma once
#include "ofUtils.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/MistSettings.h"

// Banks of mist drifting between two colours, on application time ("v_time").
class MistShader : public GeneratorShader {
public:
  // UniformTime is left out because setUniforms supplies the clock itself.
  explicit MistShader(MistSettings *settings)
      : GeneratorShader(settings, "Mist", Panel::Rows, UniformTex | UniformDimensions), settings(settings) {}

  MistSettings *settings;

  ShaderType type() override { return ShaderTypeMist; }

protected:
  void setUniforms(ofFbo &) override {
    setColorUniform("mainColor", *settings->mainColor);
    setColorUniform("secondaryColor", *settings->secondaryColor);
    // Counts seconds for the whole application, so a newly added node does not start from zero.
    shader.setUniform1f("v_time", ofGetElapsedTimef());
  }
};

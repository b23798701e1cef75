/*
 * Runs the "clouds" program with six floats of its own and a clock scaled by the speed setting.
 * The rest of the drawing is left to the base class.
 */
#pragma once
#include "shaders/generators/CloudSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Clouds blowing across a blue sky. It ignores its input and has no input pin.
class CloudShader : public GeneratorShader {
public:
  explicit CloudShader(CloudSettings *settings)
      : GeneratorShader(settings, "clouds", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  CloudSettings *settings;

  int inputCount() override { return 0; }
  ShaderType type() override { return ShaderTypeCloud; }

protected:
  // Builds on the base class's time, so whatever that applies is kept; speed 0 holds the result at
  // 0.
  float shadeTime() override { return GeneratorShader::shadeTime() * settings->speed->value; }
  void setUniforms(ofFbo &) override {
    // These uniform names are all lower case, unlike the settings' names, and GLSL tells case
    // apart.
    shader.setUniform1f("cloudscale", settings->cloudScale->value);
    shader.setUniform1f("clouddark", settings->cloudDark->value);
    shader.setUniform1f("cloudlight", settings->cloudLight->value);
    shader.setUniform1f("cloudcover", settings->cloudCover->value);
    shader.setUniform1f("cloudalpha", settings->cloudAlpha->value);
    shader.setUniform1f("skytint", settings->skyTint->value);
  }
};

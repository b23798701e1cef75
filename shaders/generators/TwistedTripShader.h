/*
 * Passes the five TwistedTrip settings to the program by uniforms named like the members, and
 * leaves the panel to the base.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/TwistedTripSettings.h"

// A tunnel of twisted ribbons; "speed" scales the program's own clock.
class TwistedTripShader : public GeneratorShader {
public:
  explicit TwistedTripShader(TwistedTripSettings *settings)
      : GeneratorShader(settings, "TwistedTrip", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  TwistedTripSettings *settings;

  ShaderType type() override { return ShaderTypeTwistedTrip; }

protected:
  // Does not begin the program itself: uniforms go to the program in use, so the caller must have
  // begun it.
  void setUniforms(ofFbo &) override {
    // Sent unscaled, with shadeTime left as the base has it, so the speed is applied only once.
    shader.setUniform1f("speed", settings->speed->value);
    shader.setUniform1f("patternDensity", settings->patternDensity->value);
    shader.setUniform1f("twistAmount", settings->twistAmount->value);
    shader.setUniform1f("colorShift", settings->colorShift->value);
    shader.setUniform1f("patternScale", settings->patternScale->value);
  }
};

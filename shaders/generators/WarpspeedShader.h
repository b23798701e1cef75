/*
 * Runs the warpspeed generator, adding only the speed uniform itself; the flags given to the base
 * name the texture, time and dimensions.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/WarpspeedSettings.h"

// Stars stretching into streaks as the ship jumps to light speed.
class WarpspeedShader : public GeneratorShader {
public:
  explicit WarpspeedShader(WarpspeedSettings *settings)
      : GeneratorShader(settings, "Warpspeed", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  // Read at each setUniforms, so the settings must outlive the drawing.
  WarpspeedSettings *settings;

  ShaderType type() override { return ShaderTypeWarpspeed; }

protected:
  void setUniforms(ofFbo &) override { shader.setUniform1f("speed", settings->speed->value); }
};

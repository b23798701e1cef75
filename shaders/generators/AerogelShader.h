#pragma once
#include "ofUtils.h"
#include "shaders/generators/AerogelSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A translucent, bubbly foam lit from within.
class AerogelShader : public GeneratorShader {
public:
  explicit AerogelShader(AerogelSettings *settings)
      : GeneratorShader(settings, "Aerogel", Panel::None, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  AerogelSettings *settings;

  ShaderType type() override { return ShaderTypeAerogel; }

protected:
  // Application time, so "Time Speed" and "Time Offset" leave it running.
  float shadeTime() override { return ofGetElapsedTimef(); }
};

#pragma once
#include "ofUtils.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/FirefliesSettings.h"

class FirefliesShader : public GeneratorShader {
public:
  explicit FirefliesShader(FirefliesSettings *settings)
      : GeneratorShader(settings, "Fireflies", Panel::TitleAndFirstRow), settings(settings) {}

  FirefliesSettings *settings;

  ShaderType type() override { return ShaderTypeFireflies; }

protected:
  // Application time, so "Time Speed" and "Time Offset" leave it running.
  float shadeTime() override { return ofGetElapsedTimef(); }
};

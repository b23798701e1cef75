/*
 * Passes the five UnknownPleasures settings to the program and declares the picture opaque. The
 * base draws the panel.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/UnknownPleasuresSettings.h"

// Stacked lines of noise rising into ridges, like a pulsar's plot.
class UnknownPleasuresShader : public GeneratorShader {
public:
  explicit UnknownPleasuresShader(UnknownPleasuresSettings *settings)
      : GeneratorShader(settings, "UnknownPleasures", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  UnknownPleasuresSettings *settings;

  ShaderType type() override { return ShaderTypeUnknownPleasures; }
  // Promises a picture without see-through parts: a change that lets the program write a lower
  // alpha has to change this answer too.
  bool shadesOpaque() override { return true; }

protected:
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("height", settings->height->value);
    shader.setUniform1f("lineDensity", settings->lineDensity->value);
    shader.setUniform1f("noiseIntensity", settings->noiseIntensity->value);
    shader.setUniform1f("waveFrequency", settings->waveFrequency->value);
    // The time scale travels as a plain uniform; the clock from shadeTime is not scaled here.
    shader.setUniform1f("timeScale", settings->timeScale->value);
  }
};

/*
 * Feeds the "AudioOscillator" program two colours, an outline thickness and the smoothed waveform.
 * The parameters belong to the settings object, which the panel edits and setUniforms reads.
 */
#pragma once
#include "audio/AudioSource.h"
#include "shaders/generators/AudioOscillatorSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "widgets/CommonViews.h"

// A ring-shaped oscilloscope: the waveform, not the spectrum, bends an outlined band.
class AudioOscillatorShader : public GeneratorShader {
public:
  explicit AudioOscillatorShader(AudioOscillatorSettings *settings)
      : GeneratorShader(settings, "AudioOscillator", Panel::Title), settings(settings) {}

  // A plain pointer that is not freed here, so the settings must outlive the shader.
  AudioOscillatorSettings *settings;

  // "shaderValue" has no row here, though the settings list it.
  void drawSettings() override {
    CommonViews::Title(title, true);
    CommonViews::ColorParameter(settings->baseColor);
    CommonViews::ColorParameter(settings->outlineColor);
    CommonViews::FloatParameter(settings->outlineThickness, settings->outlineThicknessOscillator);
  }
  ShaderType type() override { return ShaderTypeAudioOscillator; }

protected:
  void setUniforms(ofFbo &) override {
    setColorUniform("baseColor", *settings->baseColor);
    setColorUniform("outlineColor", *settings->outlineColor);
    shader.setUniform1f("outlineThickness", settings->outlineThickness->value);
    // With no source selected, this method sends no audio, only the colours and thickness.
    if (auto source = selectedAudioSource()) setAudioUniform(source->analysis.smoothedWaveform);
  }
};

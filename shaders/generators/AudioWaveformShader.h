/*
 * Drives the "AudioWaveform" program with the line settings and with two arrays from the selected
 * source, the spectrum and the smoothed waveform. Speed acts through the clock in shadeTime, not
 * through a uniform of its own.
 */
#pragma once
#include "audio/AudioSource.h"
#include "params/TimeService.h"
#include "shaders/generators/AudioWaveformSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Glowing lines that trace the waveform, brightened by the spectrum.
class AudioWaveformShader : public GeneratorShader {
public:
  explicit AudioWaveformShader(AudioWaveformSettings *settings)
      : GeneratorShader(settings, "AudioWaveform", Panel::Rows, UniformTex | UniformTime), settings(settings) {}

  AudioWaveformSettings *settings;

  ShaderType type() override { return ShaderTypeAudioWaveform; }

protected:
  // Scales the whole clock value, not a step: 10 at speed 1.5 gives 15, and speed 0 holds it at 0.
  float shadeTime() override { return TimeService::getService()->time->value * settings->speed->value; }
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("thickness", settings->thickness->value);
    shader.setUniform1i("lineCount", settings->lineCount->intValue);
    shader.setUniform1f("amplitude", settings->amplitude->value);
    shader.setUniform1f("colorShift", settings->colorShift->value);
    shader.setUniform1f("glowIntensity", settings->glowIntensity->value);
    // With no source selected, neither array is sent by this call.
    if (auto source = selectedAudioSource()) {
      setArrayUniform("audio", source->analysis.spectrum, 256);
      setArrayUniform("waveform", source->analysis.smoothedWaveform, 256);
    }
  }
};

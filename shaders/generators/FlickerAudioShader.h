/*
 * Sends a program the selected source's spectrum, behind one checkbox, along with the input frame
 * and the clock.
 */
#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "shaders/generators/FlickerAudioSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "widgets/CommonViews.h"

// Strobing shards of light that flicker with the spectrum.
class FlickerAudioShader : public GeneratorShader {
public:
  // Flags of 0 request no standard uniforms, so setUniforms has to send texture, time and
  // dimensions itself.
  explicit FlickerAudioShader(FlickerAudioSettings *settings)
      : GeneratorShader(settings, "Flicker Audio", Panel::Rows, 0), settings(settings) {}

  FlickerAudioSettings *settings;

  void drawSettings() override { CommonViews::BoolParameter(settings->enableAudio); }
  ShaderType type() override { return ShaderTypeFlickerAudio; }

protected:
  void setUniforms(ofFbo &frame) override {
    auto source = selectedAudioSource();
    // With the box off or no source selected the upload is skipped, and "audio" keeps the values
    // it last held.
    if (settings->enableAudio->boolValue && source) setArrayUniform("audio", source->analysis.spectrum, 256);
    shader.setUniformTexture("tex", frame.getTexture(), 4);
    shader.setUniform1i("enableAudio", settings->enableAudio->intValue);
    shader.setUniform1f("time", shadeTime());
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
  }
};

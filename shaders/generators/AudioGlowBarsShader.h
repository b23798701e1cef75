/*
 * Prepares the canvas and the audio input for the "AudioGlowBars" program; the rest of the drawing
 * is left to GeneratorShader.
 */
#pragma once
#include "audio/AudioSource.h"
#include "ofGraphics.h"
#include "shaders/generators/AudioGlowBarsSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Glowing spectrum bars on transparency, so they can be laid over another picture.
class AudioGlowBarsShader : public GeneratorShader {
public:
  explicit AudioGlowBarsShader(AudioGlowBarsSettings *settings)
      : GeneratorShader(settings, "AudioGlowBars", Panel::Title), settings(settings) {}

  AudioGlowBarsSettings *settings;

  ShaderType type() override { return ShaderTypeAudioGlowBars; }

protected:
  void beginCanvas(ofFbo &) override {
    // Zero alpha keeps what the bars do not cover see-through. The clear does not depend on a
    // source; without one, only the upload is skipped.
    ofClear(0, 0, 0, 0);
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
};

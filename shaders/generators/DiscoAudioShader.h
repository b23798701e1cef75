/*
 * Sends the spectrum of the selected audio source and the disco settings to the program.
 * beginCanvas handles the audio and setUniforms the settings, while the panel rows are left to the
 * base.
 */
#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "shaders/generators/DiscoAudioSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Rings of glowing disco lights pushed outwards by the spectrum.
class DiscoAudioShader : public GeneratorShader {
public:
  explicit DiscoAudioShader(DiscoAudioSettings *settings)
      : GeneratorShader(settings, "Disco Audio", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  DiscoAudioSettings *settings;

  ShaderType type() override { return ShaderTypeDiscoAudio; }

protected:
  void beginCanvas(ofFbo &) override {
    // With no source selected nothing is sent, and the program keeps the last array it was given,
    // as uniforms persist between draws.
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
  void setUniforms(ofFbo &) override {
    shader.setUniform1f("audioDisplacementScale", settings->audioScale->value);
    // A complexity of 4.0 goes out as the int 4.
    shader.setUniform1i("patternComplexity", settings->complexity->intValue);
    shader.setUniform1f("colorPaletteSeed", settings->paletteSeed->value);
    setColorUniform("glowTintColor", *settings->glowTint);
    shader.setUniform1f("objectSaturation", settings->saturation->value);
  }
};

#pragma once
#include "audio/AudioSource.h"
#include "shaders/generators/AudioMountainsSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Ranges of mountains raised by the spectrum, bass in front. Its program gets "audio" only.
class AudioMountainsShader : public GeneratorShader {
public:
  explicit AudioMountainsShader(AudioMountainsSettings *settings)
      : GeneratorShader(settings, "AudioMountains", Panel::None, 0), settings(settings) {}

  AudioMountainsSettings *settings;

  ShaderType type() override { return ShaderTypeAudioMountains; }

protected:
  void setUniforms(ofFbo &) override {
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
};

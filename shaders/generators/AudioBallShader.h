#pragma once
#include "audio/AudioSource.h"
#include "shaders/generators/AudioBallSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A glowing ball whose rim is pushed out by the spectrum all the way round.
class AudioBallShader : public GeneratorShader {
public:
  explicit AudioBallShader(AudioBallSettings *settings)
      : GeneratorShader(settings, "AudioBall", Panel::Title), settings(settings) {}

  AudioBallSettings *settings;

  ShaderType type() override { return ShaderTypeAudioBall; }

protected:
  void beginCanvas(ofFbo &) override {
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
};

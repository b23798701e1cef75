#pragma once
#include "shaders/generators/AudioGraphSettings.h"
#include "shaders/generators/GeneratorShader.h"

// The waveform as a smoothed line across the frame, drawn with the toolkit on opaque black;
// it needs no program and ignores its input frame.
class AudioGraphShader : public GeneratorShader {
public:
  explicit AudioGraphShader(AudioGraphSettings *settings)
      : GeneratorShader(settings, "", Panel::Title, 0), settings(settings) {}

  AudioGraphSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeAudioGraph; }
};

#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "shaders/generators/AudioBlocksSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A field of blocks that jump with the lows and flash with the highs. "audio" is the plain
// "Size" value, so following audio with Size drives it too.
class AudioBlocksShader : public GeneratorShader {
public:
  explicit AudioBlocksShader(AudioBlocksSettings *settings)
      : GeneratorShader(settings, "AudioBlocks", Panel::Rows, UniformTex), settings(settings) {}

  AudioBlocksSettings *settings;

  ShaderType type() override { return ShaderTypeAudioBlocks; }

protected:
  void setUniforms(ofFbo &frame) override {
    shader.setUniform1f("size", settings->size->value);
    shader.setUniform1f("speed", settings->speed->value);
    shader.setUniform1f("ySpread", settings->ySpread->value);
    shader.setUniform1f("audio", settings->size->value);
    shader.setUniform1f("time", shadeTime());
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
    auto source = selectedAudioSource();
    if (source && !source->analysis.spectrum.empty()) {
      shader.setUniform1f("audioLow", source->analysis.lows->value);
      shader.setUniform1f("audioHigh", source->analysis.highs->value);
    }
  }
};

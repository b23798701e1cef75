/*
 * Sends the input frame, the amount and the selected source's spectrum to the equaliser program.
 */
#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "ofUtils.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PixelAudioPartySettings.h"

// A pixel-art equaliser of party colours; it runs on application time.
class PixelAudioPartyShader : public GeneratorShader {
public:
  // The uniform flags are 0 because setUniforms sends texture, time and dimensions itself.
  explicit PixelAudioPartyShader(PixelAudioPartySettings *settings)
      : GeneratorShader(settings, "PixelAudioParty", Panel::TitleAndRows, 0), settings(settings) {}

  PixelAudioPartySettings *settings;

  ShaderType type() override { return ShaderTypePixelAudioParty; }

protected:
  float shadeTime() override { return ofGetElapsedTimef(); }
  void setUniforms(ofFbo &frame) override {
    shader.setUniformTexture("tex", frame.getTexture(), 4);
    shader.setUniform1f("amount", settings->amount->value);
    // With no source selected nothing is sent, and the program keeps the array it last held.
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
    // Goes through shadeTime so that the override above stays the one place that chooses the
    // clock.
    shader.setUniform1f("time", shadeTime());
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
  }
};

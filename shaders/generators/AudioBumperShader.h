#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "shaders/generators/AudioBumperSettings.h"
#include "shaders/generators/GeneratorShader.h"

// Spectrum bars bumping up from the floor, shaded from the minimum to the maximum colour. The
// quad is drawn upside down, so its program measures height from the bottom.
class AudioBumperShader : public GeneratorShader {
public:
  explicit AudioBumperShader(AudioBumperSettings *settings)
      : GeneratorShader(settings, "AudioBumper", Panel::Rows, UniformTex), settings(settings) {}

  AudioBumperSettings *settings;

  ShaderType type() override { return ShaderTypeAudioBumper; }

protected:
  void setUniforms(ofFbo &) override {
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
    setColorUniform("minColor", *settings->minColor);
    setColorUniform("maxColor", *settings->maxColor);
  }
  void drawInput(ofFbo &frame) override {
    ofPushMatrix();
    ofTranslate(0, frame.getHeight(), 0);
    ofScale(1, -1, 1);
    frame.draw(0, 0);
    ofPopMatrix();
  }
};

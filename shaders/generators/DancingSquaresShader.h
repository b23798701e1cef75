#pragma once
#include "audio/AudioSourceService.h"
#include "shaders/generators/DancingSquaresSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A floor of squares that jump and turn to the spectrum of the selected audio source.
class DancingSquaresShader : public GeneratorShader {
public:
  explicit DancingSquaresShader(DancingSquaresSettings *settings)
      : GeneratorShader(settings, "Dancing Squares", Panel::None, UniformTime | UniformDimensions),
        settings(settings) {}

  DancingSquaresSettings *settings;

  ShaderType type() override { return ShaderTypeDancingSquares; }
  bool shadesOpaque() override { return true; }

protected:
  // Without a source, or before its first analysed frame, the program keeps what it had.
  void setUniforms(ofFbo &) override {
    std::shared_ptr<AudioSource> source = AudioSourceService::getService()->selectedAudioSource;
    if (source) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
};

#pragma once
#include "shaders/generators/FractalAudioSettings.h"
#include "shaders/generators/GeneratorShader.h"

#include <array>

// A Julia fractal breathing with the mel bands: lows zoom, mids turn, highs sparkle.
class FractalAudioShader : public GeneratorShader {
public:
  static constexpr size_t BandCount = 14;

  explicit FractalAudioShader(FractalAudioSettings *settings)
      : GeneratorShader(settings, "FractalAudio", Panel::Rows, 0), settings(settings) {}

  FractalAudioSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeFractalAudio; }
  // What "audio" gets this frame: the analysis' mel bands padded with zeros to 14 (it has
  // 13), or 14 zeros while audio is off, no source is selected or it has not analysed yet.
  std::array<float, BandCount> bands();

protected:
  void beginCanvas(ofFbo &) override;
  void setUniforms(ofFbo &frame) override;
};

/*
 * Turns the selected source's mel bands into a fixed array for the program, sends the remaining
 * uniforms by hand and draws the one checkbox.
 */
#include "shaders/generators/FractalAudioShader.h"

#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "widgets/CommonViews.h"

std::array<float, FractalAudioShader::BandCount> FractalAudioShader::bands() {
  std::array<float, BandCount> values{};
  auto source = selectedAudioSource();
  if (!settings->enableAudio->boolValue || !source) return values;
  auto &mel = source->analysis.smoothedMelSpectrum;
  // Too short a spectrum counts as no audio, so a partial set of bands is not sent.
  if (mel.size() < AudioAnalysis::melBands) return values;
  std::copy(mel.begin(), mel.begin() + std::min(mel.size(), BandCount), values.begin());
  return values;
}

// Sends zeros too, so bands from an earlier frame do not linger in the uniform.
void FractalAudioShader::beginCanvas(ofFbo &) {
  auto values = bands();
  shader.setUniform1fv("audio", values.data(), BandCount);
}

void FractalAudioShader::setUniforms(ofFbo &frame) {
  shader.setUniformTexture("tex", frame.getTexture(), 4);
  // The raw float goes out, so 0.5 arrives as 0.5, while bands() tests the bool copy.
  shader.setUniform1f("enableAudio", settings->enableAudio->value);
  shader.setUniform1f("time", shadeTime());
  shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
}

void FractalAudioShader::drawSettings() { CommonViews::BoolParameter(settings->enableAudio); }

/*
 * Uploads the spectrum and the bar layout for the program, then overrides how the frame is drawn
 * so that its left half appears twice.
 */
#pragma once
#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofTexture.h"
#include "shaders/generators/FrequencyVisualizerSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A mirrored meter of the spectrum: the program draws one half, which is shown twice, the
// second time flipped about the centre line, so the bass meets in the middle.
class FrequencyVisualizerShader : public GeneratorShader {
public:
  // Only the texture is requested by flag; setUniforms sends time and dimensions.
  explicit FrequencyVisualizerShader(FrequencyVisualizerSettings *settings)
      : GeneratorShader(settings, "Frequency Visualizer", Panel::Rows, UniformTex), settings(settings) {}

  FrequencyVisualizerSettings *settings;

  ShaderType type() override { return ShaderTypeFrequencyVisualizer; }

protected:
  void setUniforms(ofFbo &frame) override {
    shader.setUniform1f("amount", settings->amount->value);
    shader.setUniform1f("time", shadeTime());
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
    shader.setUniform1f("verticalStart", settings->verticalStart->value);
    shader.setUniform1f("verticalBarCount", settings->verticalBars->value);
    shader.setUniform1f("horizontalSpacing", settings->horizontalSpacing->value);
    shader.setUniform1f("verticalSpacing", settings->verticalSpacing->value);
    // With no source selected nothing is uploaded, and "audio" keeps its last values.
    if (auto source = selectedAudioSource()) setArrayUniform("audio", source->analysis.spectrum, 256);
  }
  // Both draws read the left half of the frame, so what the program puts in the right half is not
  // shown.
  void drawInput(ofFbo &frame) override {
    float w = frame.getWidth(), h = frame.getHeight();
    ofPushMatrix();
    frame.getTexture().drawSubsection(0, 0, w / 2, h, 0, 0, w / 2, h);
    ofPopMatrix();
    ofPushMatrix();
    // The calls apply to a point in reverse: x becomes x - w, then w - x. At width 640 the half
    // 0..320 lands on 640..320. Swapping the two lines would give -x - w, off the left edge.
    ofScale(-1, 1, 1);
    ofTranslate(-w, 0, 0);
    frame.getTexture().drawSubsection(0, 0, w / 2, h, 0, 0, w / 2, h);
    ofPopMatrix();
  }
};

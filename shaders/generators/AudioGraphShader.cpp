/*
 * Draws the selected audio source's smoothed waveform as a line on opaque black, straight into the
 * canvas with openFrameworks calls. Each pass copies the samples, builds a 256-point polyline,
 * smooths it and strokes it once or twice. The settings are read afresh on each pass, and the
 * panel code edits those same parameters.
 */
#include "shaders/generators/AudioGraphShader.h"

#include "audio/AudioSource.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofPolyline.h"
#include "widgets/CommonViews.h"

void AudioGraphShader::shade(std::shared_ptr<ofFbo>, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  ofClear(0, 0, 0, 255);
  auto source = selectedAudioSource();
  std::vector<float> samples;
  if (source) samples = source->analysis.smoothedWaveform;
  // With no source the vector stays empty, so a missing or short waveform leaves the canvas black.
  if (samples.size() >= 256) {
    float w = canvas->getWidth(), h = canvas->getHeight();
    // Canvas y runs downwards, hence the flip: 0.25 on a canvas 1080 high puts the baseline at
    // 810.
    float baseline = (1.0f - settings->yTranslate->value) * h;
    float scale = h * settings->amplitude->value * 0.5f;
    ofPolyline line;
    for (int i = 0; i < 256; i++) line.addVertex(w * i / 255.0f, baseline - samples[size_t(i)] * scale, 0.0f);
    ofPolyline smoothed = line.getSmoothed(8, 0.0f);
    // The outline goes first and wider, so the main line covers its middle: thickness 4 with
    // stroke 3 draws 10 under 4.
    if (settings->stroke->boolValue && settings->strokeThickness->value > 0) {
      setDrawColor(*settings->strokeColor);
      ofSetLineWidth(settings->thickness->value + 2 * settings->strokeThickness->value);
      smoothed.draw();
    }
    setDrawColor(*settings->color);
    ofSetLineWidth(settings->thickness->value);
    smoothed.draw();
  }
  canvas->end();
}

void AudioGraphShader::drawSettings() {
  CommonViews::Title(title, true);
  CommonViews::FloatParameter(settings->amplitude, settings->amplitudeOscillator);
  CommonViews::FloatParameter(settings->thickness, settings->thicknessOscillator);
  CommonViews::FloatParameter(settings->yTranslate, settings->yTranslateOscillator);
  CommonViews::BoolParameter(settings->stroke);
  if (!settings->stroke->boolValue) {
    CommonViews::ColorParameter(settings->color);
    return;
  }
  CommonViews::FloatSlider("", settings->strokeThickness->paramId, settings->strokeThickness, 200);
  CommonViews::ColorParameter(settings->strokeColor);
  CommonViews::ColorParameter(settings->color);
}

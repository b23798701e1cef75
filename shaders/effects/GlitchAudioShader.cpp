/*
 * Draws the audio glitch with the standard effect sequence, adding the current sound's spectrum to
 * the uniforms. shade fetches the selected source, the base class's shade calls back into
 * sendUniforms, and the source is let go afterwards.
 */
#include "shaders/effects/GlitchAudioShader.h"

#include "audio/AudioSourceService.h"
#include "ofFbo.h"

void GlitchAudioShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // Fetched before the base shade, which reaches sendUniforms through render; selecting another
  // source takes effect at the next shade.
  audioSource = AudioSourceService::getService()->selectedAudioSource;
  EffectShader::shade(frame, canvas);
  // Dropping the pointer keeps this shader from prolonging the life of a source that is deselected
  // between frames.
  audioSource.reset();
}

void GlitchAudioShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shaderValue", settings->shaderValue);
  sendTime();
  sendDimensions(frame);
  sendValue("noiseScale", settings->noiseScale);
  sendValue("noiseXOffset", settings->noiseXOffset);
  sendValue("noiseYOffset", settings->noiseYOffset);
  sendValue("audioThreshold", settings->audioThreshold);
  sendValue("displacementExponent", settings->displacementExponent);
  sendValue("displacementScale", settings->displacementScale);
  sendValue("noiseOffsetR", settings->noiseOffsetR);
  sendValue("noiseOffsetG", settings->noiseOffsetG);
  sendValue("noiseOffsetB", settings->noiseOffsetB);
  // With no source selected the spectrum is skipped, and the other uniforms still go out.
  if (audioSource)
    setAudioUniform(audioSource->analysis.spectrum);
}

std::vector<PanelRow> GlitchAudioShader::panelRows() {
  return {PanelRow::value(settings->noiseScale, settings->noiseScaleOscillator),
          PanelRow::value(settings->noiseXOffset, settings->noiseXOffsetOscillator),
          PanelRow::value(settings->noiseYOffset, settings->noiseYOffsetOscillator),
          PanelRow::value(settings->audioThreshold, settings->audioThresholdOscillator),
          PanelRow::value(settings->displacementExponent, settings->displacementExponentOscillator),
          PanelRow::value(settings->displacementScale, settings->displacementScaleOscillator),
          PanelRow::value(settings->noiseOffsetR, settings->noiseOffsetROscillator),
          PanelRow::value(settings->noiseOffsetG, settings->noiseOffsetGOscillator),
          PanelRow::value(settings->noiseOffsetB, settings->noiseOffsetBOscillator)};
}

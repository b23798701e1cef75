/*
 * Prepares the second texture and the program at setup, then sends picture, texture and noise
 * values on each draw.
 */
#include "shaders/effects/GlitchDigitalShader.h"

#include "ofFbo.h"

void GlitchDigitalShader::setup() {
  // textureSaved was set when the settings read their JSON, so it tells a restored choice from a
  // new node.
  textureChoice.setup(settings->textureSaved, DefaultTexture);
  EffectShader::setup();
}

void GlitchDigitalShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  textureChoice.send(shader);
  sendValue("shaderValue", settings->shaderValue);
  sendTime();
  sendValue("amount", settings->amount);
  sendValue("threshold", settings->threshold);
  sendDimensions(frame);
}

std::vector<PanelRow> GlitchDigitalShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator),
          PanelRow::value(settings->threshold, settings->thresholdOscillator),
          textureChoice.row()};
}

/*
 * Cross-fades two inputs through EffectShader's pass, or copies the frame when input 1 is absent.
 */
#include "shaders/effects/MixShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"

void MixShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  ofEnableAlphaBlending();
  // Without input 1 the frame passes through unchanged.
  if (!inputAt(1)) {
    canvas->begin();
    ofClear(0, 0, 0, 255);
    ofClear(0, 0, 0, 0);
    frame->draw(0, 0);
    canvas->end();
    return;
  }
  EffectShader::shade(frame, canvas);
}

void MixShader::sendUniforms(ofFbo &frame) {
  sendTexture("tex2", inputAt(1), 8);
  sendDimensions(frame);
  // Weights input 0, despite the name: a mix amount of 0.25 sends 0.75, leaving 0.25 for input 1.
  shader.setUniform1f("tex2_mix", 1.0f - settings->mixAmount->value);
  sendFrame(frame, 4);
}

std::vector<PanelRow> MixShader::panelRows() {
  return {PanelRow::value(settings->mixAmount, settings->mixAmountOscillator)};
}

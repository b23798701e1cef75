/*
 * Sends the two inputs to the mask program in the roles that swap selects.
 */
#include "shaders/effects/MaskShader.h"

#include "ofFbo.h"

void MaskShader::sendUniforms(ofFbo &frame) {
  auto second = inputAt(1);
  // Swapping exchanges only the sampler names: the frame stays on unit 4 and input 1 on unit 12.
  if (settings->swap->boolValue) {
    shader.setUniformTexture("maskTex", frame.getTexture(), 4);
    sendTexture("tex", second, 12);
  } else {
    sendFrame(frame, 4);
    sendTexture("maskTex", second, 12);
  }
  sendTime();
  sendDimensions(frame);
  sendValue("blend", settings->blend);
}

std::vector<PanelRow> MaskShader::panelRows() {
  return {PanelRow::value(settings->blend, settings->blendOscillator), PanelRow::toggle(settings->swap)};
}

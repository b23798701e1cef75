/*
 * Feeds the lens program its picture, time, strength and size.
 */
#include "shaders/effects/FishEyeShader.h"

#include "ofFbo.h"

#include <algorithm>

void FishEyeShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  // A slider at its 1.0 maximum is sent as 0.999; 0.5 passes unchanged.
  shader.setUniform1f("amount", static_cast<float>(std::min<double>(settings->amount->value, 0.999)));
  sendDimensions(frame);
}

std::vector<PanelRow> FishEyeShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator)};
}

#include "shaders/effects/LumaMaskMakerShader.h"

#include "ofFbo.h"

void LumaMaskMakerShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendValue("lower", settings->lower);
  shader.setUniform1i("drawTex", settings->drawInput->asInt());
  sendValue("upper", settings->upper);
  sendToggle("flip", settings->invert);
  sendDimensions(frame);
}

std::vector<PanelRow> LumaMaskMakerShader::panelRows() {
  // The lower handle edits "Lower": the slider reads left to right as the band it keeps.
  PanelRow range{PanelRow::Range, settings->lower, nullptr, settings->upper, "%.2f - %.2f"};
  return {range, PanelRow::toggle(settings->drawInput), PanelRow::toggle(settings->invert)};
}

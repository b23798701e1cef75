/*
 * Sends the shape value with the frame, time and dimensions, and gives it a panel row.
 */
#include "shaders/effects/DitherShader.h"

#include "ofFbo.h"

void DitherShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shape", settings->shape);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> DitherShader::panelRows() {
  return {PanelRow::value(settings->shape, settings->shapeOscillator)};
}

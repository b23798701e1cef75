/*
 * Sends the cube size with the frame, time and dimensions, and shows it as one panel row.
 */
#include "shaders/effects/CubifyShader.h"

#include "ofFbo.h"

void CubifyShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("cubeSize", settings->cubeSize);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> CubifyShader::panelRows() {
  return {PanelRow::value(settings->cubeSize, settings->cubeSizeOscillator)};
}

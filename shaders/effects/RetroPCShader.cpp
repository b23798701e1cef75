/*
 * Sends the program the frame, four parameters, the time and the dimensions, and lists a titled
 * panel.
 */
#include "shaders/effects/RetroPCShader.h"

#include "ofFbo.h"

void RetroPCShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shaderValue", settings->shaderValue);
  sendValue("gamma", settings->gamma);
  sendValue("pixelSize", settings->pixelSize);
  sendValue("ditherAmount", settings->ditherAmount);
  sendTime();
  sendDimensions(frame);
}

// shaderValue goes to the program but has no row here, so the panel shows three values.
std::vector<PanelRow> RetroPCShader::panelRows() {
  return {PanelRow::title("RetroPC"),
          PanelRow::value(settings->gamma, settings->gammaOscillator),
          PanelRow::value(settings->pixelSize, settings->pixelSizeOscillator),
          PanelRow::value(settings->ditherAmount, settings->ditherAmountOscillator)};
}

/*
 * Gives the Sobel program the frame, the time, tolerance, width and the frame's size, and offers
 * both settings as panel rows.
 */
#include "shaders/effects/SobelShader.h"

#include "ofFbo.h"

void SobelShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendValue("tolerance", settings->tolerance);
  sendValue("width", settings->width);
  sendDimensions(frame);
}

std::vector<PanelRow> SobelShader::panelRows() {
  return {PanelRow::value(settings->tolerance, settings->toleranceOscillator),
          PanelRow::value(settings->width, settings->widthOscillator)};
}

/*
 * Sends the program the frame, both parameters, the time and the dimensions, and gives each
 * parameter a panel row with its oscillator.
 */
#include "shaders/effects/PixelPlayShader.h"

#include "ofFbo.h"

void PixelPlayShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("displaceFactor", settings->displaceFactor);
  sendTime();
  sendValue("amount", settings->amount);
  sendDimensions(frame);
}

std::vector<PanelRow> PixelPlayShader::panelRows() {
  return {PanelRow::value(settings->displaceFactor, settings->displaceFactorOscillator),
          PanelRow::value(settings->amount, settings->amountOscillator)};
}

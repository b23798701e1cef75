/*
 * Sends the frame, amount, time and dimensions to the program, and shows the amount with its
 * oscillator as one panel row.
 */
#include "shaders/effects/SwirlShader.h"

#include "ofFbo.h"

void SwirlShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("amount", settings->amount);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> SwirlShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator)};
}

/*
 * Sends the program the frame, dimensions, time, speed and amount, and gives the last two a panel
 * row with an oscillator.
 */
#include "shaders/effects/RGBShiftShader.h"

#include "ofFbo.h"

void RGBShiftShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendDimensions(frame);
  sendTime();
  sendValue("speed", settings->speed);
  sendValue("amount", settings->amount);
}

std::vector<PanelRow> RGBShiftShader::panelRows() {
  return {PanelRow::value(settings->speed, settings->speedOscillator),
          PanelRow::value(settings->amount, settings->amountOscillator)};
}

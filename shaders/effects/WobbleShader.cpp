/*
 * Sends the frame, its dimensions, the time and the two wobble values to the program, and pairs
 * those values with their oscillators for the panel.
 */
#include "shaders/effects/WobbleShader.h"

#include "ofFbo.h"

void WobbleShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendDimensions(frame);
  sendTime();
  sendValue("speed", settings->speed);
  sendValue("amount", settings->amount);
}

std::vector<PanelRow> WobbleShader::panelRows() {
  return {PanelRow::value(settings->speed, settings->speedOscillator),
          PanelRow::value(settings->amount, settings->amountOscillator)};
}

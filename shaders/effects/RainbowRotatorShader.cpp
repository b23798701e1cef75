/*
 * Sends the program the frame, time, dimensions and both parameters, and lists the parameters for
 * the panel.
 */
#include "shaders/effects/RainbowRotatorShader.h"

#include "ofFbo.h"

void RainbowRotatorShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
  sendValue("frequency", settings->frequency);
  sendValue("height", settings->height);
}

// Height is shown first, though the settings list frequency first.
std::vector<PanelRow> RainbowRotatorShader::panelRows() {
  return {PanelRow::value(settings->height, settings->heightOscillator),
          PanelRow::value(settings->frequency, settings->frequencyOscillator)};
}

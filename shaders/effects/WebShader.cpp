/*
 * Feeds the Web program its frame, amount, time and dimensions, and offers Amount as the one panel
 * row.
 */
#include "shaders/effects/WebShader.h"

#include "ofFbo.h"

void WebShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("amount", settings->amount);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> WebShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator)};
}

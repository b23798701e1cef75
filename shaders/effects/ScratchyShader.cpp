/*
 * Feeds the Scratchy program the frame, the two settings, the time and the frame's size, and lists
 * the settings as panel rows.
 */
#include "shaders/effects/ScratchyShader.h"

#include "ofFbo.h"

void ScratchyShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("amount", settings->amount);
  sendToggle("direction", settings->direction);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> ScratchyShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator),
          PanelRow::toggle(settings->direction)};
}

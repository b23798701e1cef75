/*
 * Sends the frame, the time and the two scroll settings to the program, and lists those settings
 * for the panel.
 */
#include "shaders/effects/SliderShader.h"

#include "ofFbo.h"

void SliderShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendValue("speed", settings->speed);
  sendToggle("vertical", settings->vertical);
}

std::vector<PanelRow> SliderShader::panelRows() {
  return {PanelRow::value(settings->speed, settings->speedOscillator), PanelRow::toggle(settings->vertical)};
}

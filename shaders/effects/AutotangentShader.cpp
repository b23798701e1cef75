/*
 * Passes the input, the time, the brightness and the colour to the program, and lists the two
 * settings in the panel.
 */
#include "shaders/effects/AutotangentShader.h"

#include "ofFbo.h"

void AutotangentShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("brightness", settings->brightness);
  sendTime();
  sendDimensions(frame);
  sendColorRGB("color", settings->color);
}

std::vector<PanelRow> AutotangentShader::panelRows() {
  return {PanelRow::value(settings->brightness, settings->brightnessOscillator),
          PanelRow::color(settings->color)};
}

/*
 * Sends the program the frame, the three settings, the time and the dimensions, and lists the
 * settings as panel rows.
 */
#include "shaders/effects/OneBitDitherShader.h"

#include "ofFbo.h"

void OneBitDitherShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("scale", settings->scale);
  sendColor("lightColor", settings->lightColor);
  sendColor("darkColor", settings->darkColor);
  sendTime();
  sendDimensions(frame);
}

// Only the scale row carries an oscillator.
std::vector<PanelRow> OneBitDitherShader::panelRows() {
  return {PanelRow::value(settings->scale, settings->scaleOscillator), PanelRow::color(settings->lightColor),
          PanelRow::color(settings->darkColor)};
}

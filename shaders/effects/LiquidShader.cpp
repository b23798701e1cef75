/*
 * Passes the frame, time, size and three warp values to the liquid program, and lists the same
 * three values with their oscillators for the panel.
 */
#include "shaders/effects/LiquidShader.h"

#include "ofFbo.h"

void LiquidShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
  sendValue("intensity", settings->intensity);
  sendValue("flowSpeed", settings->flowSpeed);
  sendValue("turbulence", settings->turbulence);
}

std::vector<PanelRow> LiquidShader::panelRows() {
  return {PanelRow::value(settings->intensity, settings->intensityOscillator),
          PanelRow::value(settings->flowSpeed, settings->flowSpeedOscillator),
          PanelRow::value(settings->turbulence, settings->turbulenceOscillator)};
}

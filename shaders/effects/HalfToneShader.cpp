/*
 * Passes the frame, time, size, speed and radius to the half-tone program, and lists speed and
 * radius for the panel.
 */
#include "shaders/effects/HalfToneShader.h"

#include "ofFbo.h"

void HalfToneShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
  sendValue("speed", settings->speed);
  sendValue("radius", settings->radius);
}

std::vector<PanelRow> HalfToneShader::panelRows() {
  return {PanelRow::value(settings->speed, settings->speedOscillator),
          PanelRow::value(settings->radius, settings->radiusOscillator)};
}

/*
 * Sends the input, both colours, both thresholds and the time to the edge program, and lists the
 * four settings in the panel without oscillators.
 */
#include "shaders/effects/CannyShader.h"

#include "ofFbo.h"

void CannyShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendColor("backgroundColor", settings->background);
  sendColor("edgeColor", settings->edgeColor);
  sendTime();
  sendValue("minThresh", settings->minThreshold);
  sendValue("maxThresh", settings->maxThreshold);
  sendDimensions(frame);
}

std::vector<PanelRow> CannyShader::panelRows() {
  return {PanelRow::color(settings->background), PanelRow::color(settings->edgeColor),
          PanelRow::value(settings->minThreshold), PanelRow::value(settings->maxThreshold)};
}

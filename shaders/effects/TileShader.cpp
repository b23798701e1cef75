#include "shaders/effects/TileShader.h"

#include "ofFbo.h"

void TileShader::sendUniforms(ofFbo &frame) {
  // The program wraps its own coordinates: the upstream texture keeps its wrap mode for its other readers.
  sendDimensions(frame);
  sendValue("repeat", settings->repeat);
  sendValue("spacing", settings->spacing);
  sendToggle("mirror", settings->mirror);
  sendFrame(frame, 0);
}

std::vector<PanelRow> TileShader::panelRows() {
  return {PanelRow::toggle(settings->mirror), PanelRow::value(settings->repeat, settings->repeatOscillator),
          PanelRow::value(settings->spacing)};
}

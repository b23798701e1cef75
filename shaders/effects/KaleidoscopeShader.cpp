#include "shaders/effects/KaleidoscopeShader.h"

#include "ofFbo.h"

void KaleidoscopeShader::sendUniforms(ofFbo &frame) {
  // The program wraps its own coordinates: the upstream texture keeps its wrap mode for its other readers.
  sendDimensions(frame);
  sendValue("sides", settings->sides);
  sendValue("shift", settings->shift);
  sendValue("rotation", settings->rotation);
  sendFrame(frame, 0);
}

std::vector<PanelRow> KaleidoscopeShader::panelRows() {
  return {PanelRow::value(settings->shift, settings->shiftOscillator), PanelRow::integer(settings->sides),
          PanelRow::value(settings->rotation, settings->rotationOscillator)};
}

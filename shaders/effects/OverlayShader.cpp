/*
 * Draws two inputs in an order set by flip, the upper one with alpha.
 */
#include "shaders/effects/OverlayShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"

void OverlayShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  auto second = inputAt(1);
  // The fraction is cut off: 0.5 gives 127.
  int alpha = static_cast<int>(settings->alpha->value * 255);
  canvas->begin();
  // Without a second input flip has no effect.
  if (settings->flip->boolValue && second) {
    second->draw(0, 0);
    ofSetColor(255, 255, 255, alpha);
    frame->draw(0, 0);
  } else {
    frame->draw(0, 0);
    if (second) {
      ofSetColor(255, 255, 255, alpha);
      second->draw(0, 0);
    }
  }
  canvas->end();
  // The draw colour outlives this call, so alpha would fade later drawing.
  ofSetColor(255, 255, 255, 255);
}

std::vector<PanelRow> OverlayShader::panelRows() {
  return {PanelRow::toggle(settings->flip), PanelRow::value(settings->alpha, settings->alphaOscillator)};
}

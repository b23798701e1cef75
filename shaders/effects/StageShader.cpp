/*
 * Paints input 0 over the whole canvas, then input 1 over it as an inset; without input 1 the
 * first picture stands alone.
 */
#include "shaders/effects/StageShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"

#include <numbers>

void StageShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float width = canvas->getWidth(), height = canvas->getHeight();
  canvas->begin();
  ofClear(0, 0, 0, 0);
  frame->draw(0, 0, width, height);
  if (auto inset = inputAt(1)) {
    ofPushMatrix();
    ofFloatColor colour = ofGetStyleColor();
    // The origin moves to the inset's centre before the turn, so the inset turns about itself and
    // not about the canvas corner.
    ofTranslate(settings->x->value * width, settings->y->value * height, 0);
    // The toolkit turns by degrees.
    if (settings->rotation->value != 0.0f)
      ofRotateDeg(settings->rotation->value * 180.0f / std::numbers::pi_v<float>);
    // White leaves the inset's colours untinted; an alpha of 0.5 gives 127.
    ofSetColor(255, 255, 255, static_cast<int>(settings->alpha->value * 255));
    float s = settings->scale->value, w = inset->getWidth() * s, h = inset->getHeight() * s;
    // An inset of 800 by 600 at scale 0.5 is drawn 400 by 300 from (-200, -150), which centres it
    // on the origin.
    inset->draw(-w / 2, -h / 2, w, h);
    // ofPopMatrix restores the transform but not the colour, so the colour is put back by hand.
    ofSetColor(colour);
    ofPopMatrix();
  }
  canvas->end();
}

std::vector<PanelRow> StageShader::panelRows() {
  return {PanelRow::title("Stage"),
          PanelRow::position("Position", settings->shaderId, settings->x, settings->xOscillator, settings->y,
                             settings->yOscillator),
          PanelRow::value(settings->scale, settings->scaleOscillator),
          PanelRow::value(settings->rotation, settings->rotationOscillator),
          PanelRow::value(settings->alpha, settings->alphaOscillator)};
}

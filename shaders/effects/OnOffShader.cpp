/*
 * Copies the input to the canvas or blanks it, depending on one switch.
 */
#include "shaders/effects/OnOffShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "widgets/CommonViews.h"

void OnOffShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  if (settings->enabled->boolValue) {
    frame->draw(0, 0);
  } else {
    ofClear(0, 0, 0, 255);
    // This second clear decides the result: alpha 0 everywhere.
    ofClear(0, 0, 0, 0);
  }
  canvas->end();
}

void OnOffShader::drawSettings() {
  CommonViews::BoolParameter(settings->enabled);
}

/*
 * Draws the input turned, scaled and mirrored by stacking transforms and drawing the frame around
 * their origin. The angle is worked out from the settings and the elapsed time.
 */
#include "shaders/effects/RotateShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"

float RotateShader::angleAt(float seconds) {
  float angle = settings->rotate->value;
  // With rotate 30 and speed 1, 2 seconds give 30 + 2 * 1 * 50 = 130 degrees.
  if (settings->autoRotate->value > 0)
    angle += seconds * settings->autoRotate->value * RotateSettings::AutoRotateDegreesPerSecond;
  return angle;
}

void RotateShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float fw = frame->getWidth(), fh = frame->getHeight();
  bool centred = settings->center->value != 0;
  canvas->begin();
  ofClear(0, 0, 0, 255);
  ofClear(0, 0, 0, 0);
  ofPushMatrix();
  // A point of the picture is turned, then scaled, then mirrored, then moved to the pivot.
  if (centred)
    ofTranslate(canvas->getWidth() / 2, canvas->getHeight() / 2);
  else
    ofTranslate(fw / 2, fh / 2);
  if (settings->horizontalFlip->value != 0)
    ofScale(-1, 1);
  if (settings->verticalFlip->value != 0)
    ofScale(1, -1);
  ofScale(settings->scale->value, settings->scale->value);
  ofRotateDeg(angleAt(ofGetElapsedTimef()));
  // White keeps an earlier draw colour from tinting the frame.
  ofSetColor(255);
  // Puts the frame's centre on the pivot: a 200 by 100 frame starts at -100, -50.
  frame->draw(-fw / 2, -fh / 2);
  ofPopMatrix();
  canvas->end();
}

// autoRotate gets a value row despite its toggle kind, because it holds a speed.
std::vector<PanelRow> RotateShader::panelRows() {
  return {PanelRow::value(settings->scale, settings->scaleOscillator),
          PanelRow::value(settings->rotate, settings->rotateOscillator), PanelRow::value(settings->autoRotate, settings->autoRotateOscillator),
          PanelRow::toggle(settings->center), PanelRow::toggle(settings->verticalFlip),
          PanelRow::toggle(settings->horizontalFlip)};
}

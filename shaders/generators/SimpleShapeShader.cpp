/*
 * Draws one shape with a rim straight into the canvas, without a program, and offers a panel with
 * a button that picks a random one. shade() places the origin at the shape's centre and calls
 * drawShape() twice, first for the rim and then for the fill.
 */
#include "shaders/generators/SimpleShapeShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "widgets/CommonViews.h"

namespace {
// Draws around the origin, so the caller must have moved and turned the matrix already. Any other
// shape number draws nothing.
void drawShape(int shape, float size, bool setResolution) {
  float half = size / 2;
  switch (shape) {
  case 0:
    ofDrawRectangle(-half, -half, size, size);
    break;
  case 1:
    ofDrawTriangle(0, -half, -half, half, half, half);
    break;
  case 2:
    // The resolution stays set after the call, so asking for it on the first of the two circles is
    // enough.
    if (setResolution) ofSetCircleResolution(100);
    ofDrawCircle(0, 0, half);
    break;
  default:
    break;
  }
}
} // namespace

void SimpleShapeShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  ofClear(0, 0, 0, 0);
  auto &background = *settings->shapeBackgroundColor->color;
  // The colour is stored in 0..1 while ofClear takes 0..255.
  ofClear(background[0] * 255, background[1] * 255, background[2] * 255, background[3] * 255);
  float cx = settings->xPosition->value * frame->getWidth();
  float cy = settings->yPosition->value * frame->getHeight();
  float inner = settings->scale->value * 50;
  // The stroke is added once to the full size, so half of it shows on each side: with the defaults
  // 150 grows to 160, a rim of 5 pixels around the square or circle.
  float outer = inner + settings->strokeWidth->value;
  // Worked out from the total running time, with nothing kept between frames: after 10 seconds an
  // autoRotate of 1 adds 500 degrees.
  float angle = settings->rotate->value + ofGetElapsedTimef() * settings->autoRotate->value * 50;
  int shape = settings->shape->intValue;
  ofPushMatrix();
  // Moving before turning makes the shape spin about its own centre; the other way round it would
  // swing about the canvas corner.
  ofTranslate(cx, cy, 0);
  ofRotateDeg(angle);
  setDrawColor(*settings->strokeColor);
  drawShape(shape, outer, true);
  setDrawColor(*settings->fillColor);
  // Has to come second, since it covers all of the larger shape but the rim.
  drawShape(shape, inner, false);
  ofPopMatrix();
  canvas->end();
}

// Leaves the background colour alone, and keeps scale to 5 at most although the panel goes to 100.
void SimpleShapeShader::randomizeShape() {
  settings->shape->setValue(ofRandom(0, 3));
  settings->scale->setValue(ofRandom(0.1f, 5));
  settings->xPosition->setValue(ofRandom(0, 1));
  settings->yPosition->setValue(ofRandom(0, 1));
  randomizeColor(*settings->fillColor);
  randomizeColor(*settings->strokeColor);
  settings->strokeWidth->setValue(ofRandom(0, 50));
  settings->rotate->setValue(ofRandom(0, 360));
  settings->autoRotate->setValue(ofRandom(0, 2));
}

void SimpleShapeShader::drawSettings() {
  drawRandomizeButtons("Randomize Shape", [this] { randomizeShape(); });
  CommonViews::SizedSelector(settings->shape, {"Square", "Triangle", "Circle"}, 200);
  CommonViews::FloatParameter(settings->scale);
  // One pad edits both coordinates and their oscillators, under the id of xPosition.
  CommonViews::PositionPad("Position", settings->xPosition->paramId, settings->xPosition, settings->yPosition,
                           settings->xPositionOscillator, settings->yPositionOscillator, 0.5625f);
  CommonViews::ColorParameter(settings->fillColor);
  CommonViews::ColorParameter(settings->strokeColor);
  CommonViews::ColorParameter(settings->shapeBackgroundColor);
  CommonViews::FloatParameter(settings->strokeWidth, settings->strokeWidthOscillator);
  CommonViews::FloatParameter(settings->rotate, settings->rotateOscillator);
  CommonViews::FloatParameter(settings->autoRotate, settings->autoRotateOscillator);
}

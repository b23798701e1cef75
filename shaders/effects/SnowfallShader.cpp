/*
 * Keeps a field of flakes and draws the frame small at each one's place. shade first moves the
 * field and then draws it, so the fall advances per call, not per second. The sway follows the
 * clock instead.
 */
#include "shaders/effects/SnowfallShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"

#include <cmath>

void SnowfallShader::resetFlakes(float width) {
  flakes.clear();
  for (int i = 0; i < flakeCount; i++)
    flakes.push_back({ofRandom(0, width * 0.9f), ofRandom(-200, 0), ofRandom(0, 2 * float(M_PI)), ofRandom(0, 1)});
}

void SnowfallShader::updateFlakes(float width, float height) {
  if (flakes.empty())
    resetFlakes(width);
  if (flakeCount != settings->flakesCount->intValue) {
    // Stored first, because resetFlakes builds as many flakes as flakeCount says.
    flakeCount = settings->flakesCount->intValue;
    resetFlakes(width);
  }
  double t = ofGetElapsedTimef();
  for (Snowflake &flake : flakes) {
    // At a speed of 0.5 and a descent speed of 10, a flake falls 5 pixels per call.
    flake.y += flake.speed * settings->descentSpeed->value;
    double p = flake.phase;
    // The product of the four sines is at most 1 in size, so a step stays within 10 pixels; a
    // phase of 0 gives no sway. The steps add up in x.
    flake.x = static_cast<float>(flake.x + 10 * std::sin(0.5 * t * p) * std::sin(0.2 * t * p) *
                                               std::sin(0.1 * t * p) * std::sin(0.3 * t * p));
    // A respawned flake keeps its phase but gets a speed of at least 0.5, where a new field allows
    // values down to 0.
    if (flake.y > height) {
      flake.y = ofRandom(-100, 0);
      flake.x = ofRandom(0, width);
      flake.speed = ofRandom(0.5f, 1);
    }
  }
}

void SnowfallShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float fw = frame->getWidth(), fh = frame->getHeight();
  // The frame, not the main window, bounds the fall: every flake comes back into the picture.
  updateFlakes(fw, fh);
  // The default 0.3 becomes 0.15, so a frame 1920 pixels wide is drawn 288 wide.
  float size = settings->size->value * 0.5f;
  canvas->begin();
  // White keeps an earlier draw colour from tinting the copies.
  ofSetColor(255);
  for (const Snowflake &flake : flakes)
    frame->draw(flake.x, flake.y, fw * size, fh * size);
  canvas->end();
}

std::vector<PanelRow> SnowfallShader::panelRows() {
  return {PanelRow::value(settings->flakesCount, settings->flakesCountOscillator),
          PanelRow::value(settings->descentSpeed, settings->descentSpeedOscillator),
          PanelRow::value(settings->size, settings->sizeOscillator)};
}

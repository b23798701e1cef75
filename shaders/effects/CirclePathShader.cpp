/*
 * Places the scaled input on a circle round the canvas centre; the position is taken before the
 * angle steps, so the first frame uses angle 0.
 */
#include "shaders/effects/CirclePathShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"

#include <algorithm>
#include <cmath>

void CirclePathShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float fw = frame->getWidth(), fh = frame->getHeight();
  float cw = canvas->getWidth(), ch = canvas->getHeight();
  float scale = settings->scale->value;
  canvas->begin();
  ofClear(0, 0, 0, 255);
  ofClear(0, 0, 0, 0);
  // Shorter side times radius: a 1920x1080 canvas at 0.4 gives r = 432, so angle 0 puts the copy's
  // centre at (1392, 540).
  float r = std::min(cw, ch) * settings->radius->value;
  center = {cw * 0.5f, ch * 0.5f};
  float px = r * std::cos(angle) + center.x, py = r * std::sin(angle) + center.y;
  // Wrapped, so a long show keeps the float precise enough for a smooth path.
  angle = std::fmod(angle + settings->speed->value, 2 * float(M_PI));
  float x = static_cast<float>(px - double(scale) * fw * 0.5), y = static_cast<float>(py - double(scale) * fh * 0.5);
  // White keeps a colour left by earlier drawing from tinting the copy.
  ofSetColor(255);
  frame->draw(x, y, scale * fw, scale * fh);
  canvas->end();
}

std::vector<PanelRow> CirclePathShader::panelRows() {
  return {PanelRow::value(settings->speed, settings->speedOscillator),
          PanelRow::value(settings->radius, settings->radiusOscillator),
          PanelRow::value(settings->scale, settings->scaleOscillator)};
}

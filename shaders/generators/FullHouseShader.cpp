/*
 * Draws noise-driven trails straight into the canvas: setup scatters seeds, and shade turns them
 * into one mesh of circles.
 */
#include "shaders/generators/FullHouseShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "widgets/CommonViews.h"

#include <algorithm>

// Adds to the seeds already there, so a second setup leaves 200 and the first trails keep their
// places.
void FullHouseShader::setup() {
  GeneratorShader::setup();
  for (int i = 0; i < SeedsPerSetup; i++) seeds.emplace_back(ofRandom(SeedRange), ofRandom(SeedRange));
}

int FullHouseShader::trailCount() const {
  return std::min(settings->count->intValue, static_cast<int>(seeds.size()));
}

void FullHouseShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  // Puts the origin in the centre, as positions run from -450 to 450.
  ofTranslate(frame->getWidth() / 2, frame->getHeight() / 2, 0);
  int n = trailCount();
  float length = settings->length->value;
  int steps = stepCount(length);
  ofSetColor(255);
  // Worked out in double before narrowing: frame 6000 at speed 50 gives 3.0.
  auto t = static_cast<float>(static_cast<double>(ofGetFrameNum()) * 0.00001 * settings->speed->value);
  // Every circle of every trail in one draw, in the order they overlap: a draw call per circle
  // cost more than the circles themselves.
  circles.clear();
  // Also keeps trailHue from dividing by zero.
  if (n >= 1 && steps > 0) {
    for (int i = 0; i < n; i++) {
      glm::vec2 seed = seeds[size_t(i)];
      int hue = trailHue(i, n);
      for (int g = 0; g < steps; g++) {
        float h = t + g * 0.01f;
        float x = ofMap(ofNoise(seed.x, h), 0, 1, -450, 450);
        float y = ofMap(ofNoise(seed.y, h), 0, 1, -450, 450);
        ofColor color;
        // Circles fade and shrink along the trail: at length 120, step 0 has alpha 255 and radius
        // 12, step 60 about 132 and 7.5.
        color.setHsb(hue, 150, 255, ofMap(g, 0, length, 255, 10));
        circles.addCircle(x, y, ofMap(g, length, 0, 3, 12), color.toFloat());
      }
    }
    circles.draw();
  }
  canvas->end();
}

void FullHouseShader::drawSettings() {
  CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
  CommonViews::IntParameter(settings->count);
  CommonViews::FloatParameter(settings->length, settings->lengthOscillator);
}

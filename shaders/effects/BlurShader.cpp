/*
 * Draws the input through the blur program onto a cleared canvas, in one pass. setup has to load
 * the program before shade can use it.
 */
#include "shaders/effects/BlurShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void BlurShader::setup() { shader.load("shaders/blur"); }

void BlurShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  shader.begin();
  ofClear(0, 0, 0, 255);
  ofClear(0, 0, 0, 0);
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  // The setting called "Amount" in the panel is the program's "radius".
  shader.setUniform1f("radius", settings->amount->value);
  shader.setUniform1f("time", TimeService::getService()->time->value);
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void BlurShader::drawSettings() {
  CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
}

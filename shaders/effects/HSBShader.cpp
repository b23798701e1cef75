/*
 * Draws the frame into the canvas through the HSB program, and draws the four controls for it. The
 * canvas and the program are opened and closed in nested order.
 */
#include "shaders/effects/HSBShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "widgets/CommonViews.h"

void HSBShader::setup() { shader.load("shaders/hsb"); }

void HSBShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  shader.begin();
  ofClear(0, 0, 0, 255);
  // Replaces the opaque clear above, so the canvas starts as transparent black.
  ofClear(0, 0, 0, 0);
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform3f("hsbScalar", settings->hue->value, settings->saturation->value, settings->brightness->value);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  shader.setUniform1f("amount", settings->amount->value);
  // Supplies the geometry the program shades, so it must stay between begin and end, after the
  // uniforms.
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void HSBShader::drawSettings() {
  CommonViews::FloatParameter(settings->hue, settings->hueOscillator);
  CommonViews::FloatParameter(settings->saturation, settings->saturationOscillator);
  CommonViews::FloatParameter(settings->brightness, settings->brightnessOscillator);
  CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
}

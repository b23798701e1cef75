/*
 * Draws the input into the canvas through a stroke program that setup loads, so setup must come
 * before shade.
 */
#include "shaders/effects/OutlineShader.h"

#include "ofFbo.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void OutlineShader::setup() { strokeProgram.load("shaders/Stroke"); }

void OutlineShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  auto &rgba = *settings->color->color;
  canvas->begin();
  strokeProgram.begin();
  // Unit 4 leaves unit 0 to the texture that drawing the frame binds.
  strokeProgram.setUniformTexture("tex", frame->getTexture(), 4);
  strokeProgram.setUniform1f("weight", settings->weight->value);
  strokeProgram.setUniform1f("time", TimeService::getService()->time->value);
  strokeProgram.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  strokeProgram.setUniform1f("fineness", settings->fineness->value);
  // Only red, green and blue follow the setting; alpha is fixed at 1.
  strokeProgram.setUniform4f("strokeColor", rgba[0], rgba[1], rgba[2], 1.0f);
  // This draw supplies the pixels the program runs on, so it stays between begin and end.
  frame->draw(0, 0);
  strokeProgram.end();
  canvas->end();
}

void OutlineShader::drawSettings() {
  CommonViews::FloatParameter(settings->weight, settings->weightOscillator);
  CommonViews::FloatParameter(settings->fineness, settings->finenessOscillator);
  CommonViews::ColorParameter(settings->color);
}

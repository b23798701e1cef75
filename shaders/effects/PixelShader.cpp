/*
 * Draws the frame into the canvas through a program that setup loads, so setup must come before
 * shade.
 */
#include "shaders/effects/PixelShader.h"

#include "ofFbo.h"
#include "widgets/CommonViews.h"

void PixelShader::setup() { shader.load("shaders/Pixel"); }

void PixelShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  shader.begin();
  // Unit 4 leaves unit 0 to the texture that drawing the frame binds.
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  shader.setUniform1f("size", settings->size->value);
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void PixelShader::drawSettings() {
  CommonViews::FloatParameter(settings->size, settings->sizeOscillator);
}

/*
 * Redraws the frame through the 16bit program into the canvas, in blocks set by Pixel Factor.
 * setup must load the program before shade uses it.
 */
#include "shaders/effects/SixteenBitShader.h"

#include "ofFbo.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void SixteenBitShader::setup() { shader.load("shaders/16bit"); }

void SixteenBitShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  shader.begin();
  // The uniforms are set after begin and before the draw, because they belong to the bound program
  // and the draw reads them.
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform1f("pixelFactor", settings->pixelFactor->value);
  shader.setUniform1f("time", TimeService::getService()->time->value);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void SixteenBitShader::drawSettings() {
  CommonViews::FloatParameter(settings->pixelFactor, settings->pixelFactorOscillator);
}

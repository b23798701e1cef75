/*
 * Redraws the frame through the SolidColor program with the chosen colour, mix and alpha. setup
 * must load the program before shade runs.
 */
#include "shaders/effects/SolidColorShader.h"

#include "ofFbo.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void SolidColorShader::setup() { shader.load("shaders/SolidColor"); }

void SolidColorShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // A reference to the parameter's own colour, not a copy, so the pointer behind it must not be
  // null.
  auto &rgba = *settings->color->color;
  canvas->begin();
  shader.begin();
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform1f("time", TimeService::getService()->time->value);
  shader.setUniform1f("colorMix", settings->mix->value);
  // This parameter is a number from 0 to 1 shown as a switch, and it goes out as an integer.
  shader.setUniform1i("colorTransparentPixels", settings->colorTransparentPixels->intValue);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  // Opacity comes from Alpha; the colour's own fourth component is not read here.
  shader.setUniform4f("color", rgba[0], rgba[1], rgba[2], settings->alpha->value);
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void SolidColorShader::drawSettings() {
  CommonViews::ColorParameter(settings->color);
  CommonViews::FloatParameter(settings->alpha, settings->alphaOscillator);
  CommonViews::FloatParameter(settings->mix, settings->mixOscillator);
  CommonViews::BoolParameter(settings->colorTransparentPixels);
}

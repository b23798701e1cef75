/*
 * Recolours the input through a program it handles itself, without EffectShader: setup loads it,
 * shade clears the canvas, sends the uniforms and draws the frame, and drawSettings lays out the
 * controls.
 */
#include "shaders/effects/ColorStepperShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void ColorStepperShader::setup() { shader.load("shaders/ColorStepper"); }

void ColorStepperShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  // Uniforms go to the bound program, so the setUniform calls sit between this begin and its end.
  shader.begin();
  ofClear(0, 0, 0, 255);
  // Leaves the canvas transparent black, so nothing of the previous frame shows through.
  ofClear(0, 0, 0, 0);
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  // The program takes a period: the higher the user's speed, the shorter it is.
  shader.setUniform1f("speed", settings->speed->max - settings->speed->value);
  shader.setUniform1f("smoothness", settings->smoothness->value);
  shader.setUniform1f("amount", settings->amount->value);
  shader.setUniform1f("time", TimeService::getService()->time->value);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void ColorStepperShader::drawSettings() {
  CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
  CommonViews::FloatParameter(settings->smoothness, settings->smoothnessOscillator);
  CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
}

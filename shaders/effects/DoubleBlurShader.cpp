/*
 * Blurs in two passes of one program: the frame goes into workBuffer with direction 0, then
 * workBuffer goes onto the canvas with direction 1.
 */
#include "shaders/effects/DoubleBlurShader.h"

#include "ofGraphics.h"
#include "params/TimeService.h"
#include "widgets/CommonViews.h"

void DoubleBlurShader::setup() { shader.load("shaders/DoubleBlur"); }

void DoubleBlurShader::sendUniforms(const ofFbo &input, int direction) {
  shader.setUniformTexture("tex", input.getTexture(), 4);
  shader.setUniform1f("amount", settings->amount->value);
  shader.setUniform1f("brightness", settings->brightness->value);
  shader.setUniform1f("time", TimeService::getService()->time->value);
  shader.setUniform2f("dimensions", input.getWidth(), input.getHeight());
  shader.setUniform1i("direction", direction);
}

void DoubleBlurShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // Reallocates only when the frame's size changes or after releaseFrames, not on each frame.
  if (!workBuffer->isAllocated() || workBuffer->getWidth() != frame->getWidth() ||
      workBuffer->getHeight() != frame->getHeight())
    workBuffer->allocate(static_cast<int>(frame->getWidth()), static_cast<int>(frame->getHeight()), GL_RGBA);

  workBuffer->begin();
  shader.begin();
  ofClear(0, 0, 0, 255);
  ofClear(0, 0, 0, 0);
  sendUniforms(*frame, 0);
  frame->draw(0, 0);
  shader.end();
  // The buffer has to be closed as a target before the second pass samples it as a texture.
  workBuffer->end();

  canvas->begin();
  shader.begin();
  sendUniforms(*workBuffer, 1);
  workBuffer->draw(0, 0);
  shader.end();
  canvas->end();
}

void DoubleBlurShader::releaseFrames() {
  Shader::releaseFrames();
  // The fresh buffer is unallocated, so the next shade allocates it again.
  workBuffer = std::make_shared<ofFbo>();
}

void DoubleBlurShader::drawSettings() {
  CommonViews::FloatParameter(settings->amount, settings->amountOscillator);
  CommonViews::FloatParameter(settings->brightness, settings->brightnessOscillator);
}

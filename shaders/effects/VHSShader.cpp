/*
 * Shades a frame with two programs in turn. The base class runs the first into the canvas with the
 * values from sendUniforms; shade then draws the canvas through secondProgram into workBuffer and
 * copies the result back. The detour is needed because OpenGL leaves it undefined to sample a
 * texture while rendering into it. workBuffer is allocated on demand, so releaseFrames can drop it
 * at any time between shades.
 */
#include "shaders/effects/VHSShader.h"

#include "ofGraphics.h"
#include "params/TimeService.h"

VHSShader::VHSShader(VHSSettings *settings)
    : EffectShader(settings, ShaderTypeVHS, "shaders/VHS", NoClear), settings(settings),
      workBuffer(std::make_shared<ofFbo>()) {}

void VHSShader::setup() {
  // The base sets up the first program; the second is unknown to it and is loaded here.
  EffectShader::setup();
  secondProgram.load("shaders/VHS2");
}

// First-pass values; shade sets those of the second pass on secondProgram itself.
void VHSShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
  sendValue("chromaEmphasis", settings->chromaEmphasis);
  sendValue("noiseIntensity", settings->noiseIntensity);
  sendValue("noiseFrequency", settings->noiseFrequency);
  sendValue("crossColorIntensity", settings->crossColorIntensity);
}

void VHSShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  int width = static_cast<int>(frame->getWidth()), height = static_cast<int>(frame->getHeight());
  // A change of the output resolution reaches the work buffer too.
  if (!workBuffer->isAllocated() || static_cast<int>(workBuffer->getWidth()) != width ||
      static_cast<int>(workBuffer->getHeight()) != height)
    workBuffer->allocate(width, height, GL_RGBA);

  // Must come before the second pass, which samples what this leaves in the canvas.
  EffectShader::shade(frame, canvas);

  workBuffer->begin();
  secondProgram.begin();
  // Unit 8 keeps this binding apart from unit 0, where openFrameworks binds the texture of the
  // draw below.
  secondProgram.setUniformTexture("tex", canvas->getTexture(), 8);
  secondProgram.setUniform1f("time", TimeService::getService()->time->value);
  secondProgram.setUniform1f("hsyncJitter", settings->hsyncJitter->value);
  secondProgram.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  secondProgram.setUniform1f("blurIntensity", settings->blurIntensity->value);
  secondProgram.setUniform1f("jitterIntensity", settings->jitterIntensity->value);
  secondProgram.setUniform1f("jitterFrequency", settings->jitterFrequency->value);
  secondProgram.setUniform1f("kernelBias", settings->kernelBias->value);
  // Supplies the quad whose pixels secondProgram computes.
  canvas->draw(0, 0);
  secondProgram.end();
  workBuffer->end();

  // A copy: the first pass must not show through where the second is translucent.
  canvas->begin();
  ofClear(0, 0, 0, 0);
  workBuffer->draw(0, 0);
  canvas->end();
}

void VHSShader::releaseFrames() {
  EffectShader::releaseFrames();
  // A fresh, unallocated buffer rather than a null pointer: shade calls isAllocated on it without
  // a null check and then allocates it again.
  workBuffer = std::make_shared<ofFbo>();
}

std::vector<PanelRow> VHSShader::panelRows() {
  return {PanelRow::value(settings->hsyncJitter, settings->hsyncJitterOscillator),
          PanelRow::value(settings->chromaEmphasis, settings->chromaEmphasisOscillator),
          PanelRow::value(settings->noiseIntensity, settings->noiseIntensityOscillator),
          PanelRow::value(settings->noiseFrequency, settings->noiseFrequencyOscillator),
          PanelRow::value(settings->crossColorIntensity, settings->crossColorIntensityOscillator),
          PanelRow::value(settings->blurIntensity, settings->blurIntensityOscillator),
          PanelRow::value(settings->jitterIntensity, settings->jitterIntensityOscillator),
          PanelRow::value(settings->jitterFrequency, settings->jitterFrequencyOscillator),
          PanelRow::value(settings->kernelBias, settings->kernelBiasOscillator)};
}

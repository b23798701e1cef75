/*
 * Runs the Triple program over an input frame into the canvas and lists the effect's controls.
 * shade keeps both of its draws between the canvas's begin and end, and sendUniforms hands the
 * settings, the time and the frame size to the program. drawOriginal appears among the panel rows
 * but not among the uniforms, because shade acts on it itself.
 */
#include "shaders/effects/TripleShader.h"

#include "ofFbo.h"

void TripleShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  render(*frame);
  // The untouched input covers the result wherever it is opaque.
  if (settings->drawOriginal->boolValue)
    frame->draw(0, 0);
  canvas->end();
}

void TripleShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("scale", settings->scale);
  sendValue("xShift", settings->xShift);
  sendValue("yShift", settings->yShift);
  sendToggle("drawLeft", settings->drawLeft);
  // An integer uniform, so it is set on the shader directly instead of through sendValue or
  // sendToggle.
  shader.setUniform1i("blendMode", settings->blendMode->intValue);
  sendToggle("drawRight", settings->drawRight);
  sendToggle("drawCenter", settings->drawCenter);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> TripleShader::panelRows() {
  return {PanelRow::value(settings->scale, settings->scaleOscillator),
          PanelRow::value(settings->xShift, settings->xShiftOscillator),
          PanelRow::value(settings->yShift, settings->yShiftOscillator),
          PanelRow::toggle(settings->drawOriginal),
          PanelRow::toggle(settings->drawLeft),
          PanelRow::toggle(settings->drawCenter),
          PanelRow::toggle(settings->drawRight),
          {PanelRow::BlendMode, settings->blendMode}};
}

/*
 * Loads the program and prepares the texture choice at setup, then sends picture, texture and
 * settings on each draw.
 */
#include "shaders/effects/GameboyShader.h"

#include "ofFbo.h"

void GameboyShader::setup() {
  EffectShader::setup();
  textureChoice.setup(settings->textureSaved);
}

void GameboyShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  textureChoice.send(shader);
  // The colour switch reaches the program as the int "mode", 1 when on.
  sendToggle("mode", settings->color);
  sendTime();
  sendValue("scale", settings->scale);
  sendDimensions(frame);
}

std::vector<PanelRow> GameboyShader::panelRows() {
  return {PanelRow::toggle(settings->color),
          PanelRow::value(settings->scale, settings->scaleOscillator),
          textureChoice.row()};
}

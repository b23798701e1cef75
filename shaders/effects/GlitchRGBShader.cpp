/*
 * Feeds the channel-shift program its frame, the second texture, two values, time and size, and
 * lists the same controls as panel rows. textureChoice takes part in setup, in the uniforms and in
 * the panel.
 */
#include "shaders/effects/GlitchRGBShader.h"

#include "ofFbo.h"

void GlitchRGBShader::setup() {
  textureChoice.setup(settings->textureSaved, DefaultTexture);
  EffectShader::setup();
}

void GlitchRGBShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  textureChoice.send(shader);
  sendValue("amplitude", settings->amplitude);
  sendValue("speed", settings->speed);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> GlitchRGBShader::panelRows() {
  return {PanelRow::value(settings->amplitude, settings->amplitudeOscillator),
          PanelRow::value(settings->speed, settings->speedOscillator),
          textureChoice.row()};
}

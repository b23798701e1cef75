/*
 * Copies the glitch settings into the program's uniforms for a frame and lists the same four
 * values, paired with their oscillators, for the panel.
 */
#include "shaders/effects/GlitchShader.h"

#include "ofFbo.h"

void GlitchShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendValue("amount", settings->amount);
  sendValue("blockSize", settings->blockSize);
  // The uniform is called aberrationAmount, unlike the member, so renaming one does not rename the
  // other.
  sendValue("aberrationAmount", settings->aberration);
  sendValue("speed", settings->speed);
  sendDimensions(frame);
}

std::vector<PanelRow> GlitchShader::panelRows() {
  return {PanelRow::value(settings->amount, settings->amountOscillator),
          PanelRow::value(settings->blockSize, settings->blockSizeOscillator),
          PanelRow::value(settings->aberration, settings->aberrationOscillator),
          PanelRow::value(settings->speed, settings->speedOscillator)};
}

/*
 * Sends both inputs, the two channel choices and the blend to the ColorSwap program.
 */
#include "shaders/effects/ColorSwapShader.h"

#include "ofFbo.h"

void ColorSwapShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame, 4);
  sendTexture("tex2", inputAt(1), 8);
  // The channels go out as whole numbers, 0 to 2, hence intValue rather than value.
  shader.setUniform1i("mainRGB", settings->mainRGB->intValue);
  shader.setUniform1i("auxRGB", settings->auxRGB->intValue);
  sendTime();
  sendValue("blend", settings->blend);
  sendDimensions(frame);
}

std::vector<PanelRow> ColorSwapShader::panelRows() {
  return {PanelRow::integer(settings->mainRGB), PanelRow::integer(settings->auxRGB),
          PanelRow::value(settings->blend, settings->blendOscillator)};
}

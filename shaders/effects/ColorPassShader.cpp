/*
 * Feeds the hue band and the miss switch to the ColorPass program and lays out the panel.
 */
#include "shaders/effects/ColorPassShader.h"

#include "ofFbo.h"

void ColorPassShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
  sendValue("hue1", settings->lowHue);
  sendValue("hue2", settings->highHue);
  // Fixed at 0: the settings hold no invert parameter.
  shader.setUniform1i("invert", 0);
  shader.setUniform1i("drawMiss", static_cast<int>(settings->drawMiss->value));
}

std::vector<PanelRow> ColorPassShader::panelRows() {
  return {{PanelRow::Range, settings->lowHue, nullptr, settings->highHue, "Threshold"},
          PanelRow::toggle(settings->drawMiss)};
}

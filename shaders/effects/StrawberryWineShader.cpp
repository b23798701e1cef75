/*
 * Sends the frame, the four settings, the time and the frame's size to the program, and lists the
 * three colour controls under a title.
 */
#include "shaders/effects/StrawberryWineShader.h"

#include "ofFbo.h"

void StrawberryWineShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shaderValue", settings->shaderValue);
  // The uniform names are not the parameters' labels: "Color Desaturation" goes out as
  // colorDesaturation.
  sendValue("colorDesaturation", settings->colorDesaturation);
  sendValue("channelMix", settings->channelMix);
  sendValue("redIntensity", settings->redIntensity);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> StrawberryWineShader::panelRows() {
  return {PanelRow::title("StrawberryWine"),
          PanelRow::value(settings->colorDesaturation, settings->colorDesaturationOscillator),
          PanelRow::value(settings->channelMix, settings->channelMixOscillator),
          PanelRow::value(settings->redIntensity, settings->redIntensityOscillator)};
}

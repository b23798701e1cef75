/*
 * Passes the input, the eight settings, the time and the dimensions to the program, and lists the
 * panel rows under a title. Seven of the settings get a row, each paired with its oscillator.
 */
#include "shaders/effects/CircleBlurShader.h"

#include "ofFbo.h"

void CircleBlurShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  // This value reaches the program like the others but has no row in panelRows, so it can't be
  // changed from there.
  sendValue("shaderValue", settings->shaderValue);
  sendValue("blurRadius", settings->blurRadius);
  sendValue("channelSeparation", settings->channelSeparation);
  sendValue("threshold", settings->threshold);
  sendValue("rotation", settings->rotation);
  sendValue("spiral", settings->spiral);
  sendValue("hueShift", settings->hueShift);
  sendValue("chromaticStrength", settings->chromaticStrength);
  sendTime();
  sendDimensions(frame);
}

// Each row must pair a parameter with the oscillator constructed from it.
std::vector<PanelRow> CircleBlurShader::panelRows() {
  return {PanelRow::title("CircleBlur"),
          PanelRow::value(settings->blurRadius, settings->blurRadiusOscillator),
          PanelRow::value(settings->channelSeparation, settings->channelSeparationOscillator),
          PanelRow::value(settings->threshold, settings->thresholdOscillator),
          PanelRow::value(settings->rotation, settings->rotationOscillator),
          PanelRow::value(settings->spiral, settings->spiralOscillator),
          PanelRow::value(settings->hueShift, settings->hueShiftOscillator),
          PanelRow::value(settings->chromaticStrength, settings->chromaticStrengthOscillator)};
}

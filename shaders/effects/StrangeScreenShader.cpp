/*
 * Sends the frame, one value, the time and the size to the program.
 */
#include "shaders/effects/StrangeScreenShader.h"

#include "ofFbo.h"
#include "ofUtils.h"

void StrangeScreenShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shaderValue", settings->shaderValue);
  // Read straight from the toolkit's clock, in seconds, without going through sendTime.
  shader.setUniform1f("time", ofGetElapsedTimef());
  sendDimensions(frame);
}

std::vector<PanelRow> StrangeScreenShader::panelRows() {
  return {PanelRow::title("StrangeScreen"), PanelRow::value(settings->shaderValue, settings->shaderValueOscillator)};
}

/*
 * Hands the program two pictures, the time and the line's settings, and lists those settings for
 * the panel, position first.
 */
#include "shaders/effects/SlidingFrameShader.h"

#include "ofFbo.h"

void SlidingFrameShader::sendUniforms(ofFbo &frame) {
  auto second = inputAt(1);
  // Without input 1 the first picture is bound here too, so tex2 does not go unset. Unit 8 keeps
  // it apart from the 4 given to sendFrame.
  shader.setUniformTexture("tex2", second ? second->getTexture() : frame.getTexture(), 8);
  sendFrame(frame, 4);
  sendTime();
  sendValue("lineWidth", settings->lineWidth);
  sendValue("speed", settings->speed);
  sendValue("angle", settings->angle);
  sendValue("position", settings->position);
  sendDimensions(frame);
}

std::vector<PanelRow> SlidingFrameShader::panelRows() {
  return {PanelRow::value(settings->position, settings->positionOscillator),
          PanelRow::value(settings->speed, settings->speedOscillator),
          PanelRow::value(settings->angle, settings->angleOscillator),
          PanelRow::value(settings->lineWidth, settings->lineWidthOscillator)};
}

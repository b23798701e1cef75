/*
 * Hands the program two pictures and the line that divides them, and lists the line's settings for
 * the panel.
 */
#include "shaders/effects/StaticFrameShader.h"

#include "ofFbo.h"

void StaticFrameShader::sendUniforms(ofFbo &frame) {
  auto second = inputAt(1);
  // The first picture stands in when input 1 is absent, so tex2 still has a texture.
  shader.setUniformTexture("tex2", second ? second->getTexture() : frame.getTexture(), 8);
  sendFrame(frame, 4);
  sendTime();
  sendValue("lineWidth", settings->lineWidth);
  // The uniform is called dividerPosition, unlike the parameter.
  sendValue("dividerPosition", settings->position);
  sendValue("angle", settings->angle);
  sendDimensions(frame);
}

std::vector<PanelRow> StaticFrameShader::panelRows() {
  return {PanelRow::value(settings->position, settings->positionOscillator),
          PanelRow::value(settings->lineWidth, settings->lineWidthOscillator),
          PanelRow::value(settings->angle, settings->angleOscillator)};
}

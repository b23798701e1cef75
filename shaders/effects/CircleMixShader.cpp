/*
 * Composites two inputs: the plain frame goes onto the canvas, then render draws the program's
 * picture over it.
 */
#include "shaders/effects/CircleMixShader.h"

#include "ofFbo.h"

void CircleMixShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  frame->draw(0, 0);
  render(*frame);
  canvas->end();
}

void CircleMixShader::sendUniforms(ofFbo &frame) {
  auto second = inputAt(1);
  sendFrame(frame, 4);
  // With no second input the frame serves as tex2 as well, so the sampler is bound either way; 5
  // keeps it apart from the 4 given to sendFrame.
  shader.setUniformTexture("tex2", second ? second->getTexture() : frame.getTexture(), 5);
  sendValue("radius", settings->radius);
  sendValue("warp", settings->warp);
  sendValue("feather", settings->feather);
  sendTime();
  sendDimensions(frame);
}

std::vector<PanelRow> CircleMixShader::panelRows() {
  return {PanelRow::title("CircleMix"), PanelRow::value(settings->radius, settings->radiusOscillator),
          PanelRow::value(settings->warp, settings->warpOscillator),
          PanelRow::value(settings->feather, settings->featherOscillator)};
}

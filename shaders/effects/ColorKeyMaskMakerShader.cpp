/*
 * Keys the input on a colour and sends a second picture along for the matching part. shade settles
 * that picture first, because the base shade it then calls needs sendUniforms, which reads it from
 * the auxiliary member. auxiliaryTexture finds the end of the side chain, renders the chain and
 * returns the end's picture.
 */
#include "shaders/effects/ColorKeyMaskMakerShader.h"

#include "graph/Connection.h"
#include "ofFbo.h"

#include <set>

void ColorKeyMaskMakerShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  if (!canvas || !frame) return;
  auxiliary = hasOutputAtSlot(auxOutputSlot) ? auxiliaryTexture(frame) : frame->getTexture();
  EffectShader::shade(frame, canvas);
  // Drops the handle, so the node does not hold on to the picture's texture between frames.
  auxiliary = ofTexture();
}

ofTexture ColorKeyMaskMakerShader::auxiliaryTexture(const std::shared_ptr<ofFbo> &frame) {
  auto first = std::dynamic_pointer_cast<Shader>(connectableAtOutputSlot(auxOutputSlot));
  if (!first) return canvas->getTexture();
  // The chain's end: follow the first link of the lowest occupied output slot.
  std::shared_ptr<Connectable> last = first;
  // Guards against loops: in a chain A to B to A, the second A fails to insert and B stays the
  // end.
  std::set<std::shared_ptr<Connectable>> seen{last};
  for (;;) {
    std::shared_ptr<Connectable> next;
    for (auto &[slot, list] : last->outputs)
      if (!list.empty() && list.front() && list.front()->end) {
        next = list.front()->end;
        break;
      }
    if (!next || !seen.insert(next).second) break;
    last = next;
  }
  // Has to run before last->frame() is read, or the picture would not be this frame's.
  first->traverseFrame(frame, 0);
  auto picture = last->frame();
  return picture && picture->isAllocated() ? picture->getTexture() : frame->getTexture();
}

void ColorKeyMaskMakerShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame, 0);
  shader.setUniformTexture("auxTex", auxiliary.isAllocated() ? auxiliary : neutralTexture(), 4);
  sendValue("tolerance", settings->tolerance);
  // drawTex carries Draw Miss and drawBackground carries Draw Match.
  shader.setUniform1i("drawTex", settings->drawMiss->asInt());
  shader.setUniform1i("drawBackground", settings->drawMatch->asInt());
  shader.setUniform1i("invert", settings->invert->intValue);
  sendTime();
  sendDimensions(frame);
  auto &rgba = *settings->color->color;
  shader.setUniform4f("chromaKey", rgba[0], rgba[1], rgba[2], 1.0f);
}

std::vector<PanelRow> ColorKeyMaskMakerShader::panelRows() {
  return {PanelRow::value(settings->tolerance, settings->toleranceOscillator), PanelRow::toggle(settings->drawMatch),
          PanelRow::toggle(settings->drawMiss), PanelRow::color(settings->color)};
}

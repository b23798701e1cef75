/*
 * Feeds the program the input picture, its dimensions and the size, and offers that size as the
 * panel's single row.
 */
#include "shaders/effects/AsciiShader.h"

#include "ofFbo.h"

void AsciiShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("size", settings->size);
  sendDimensions(frame);
}

std::vector<PanelRow> AsciiShader::panelRows() { return {PanelRow::value(settings->size, settings->sizeOscillator)}; }

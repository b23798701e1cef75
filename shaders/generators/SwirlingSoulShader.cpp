/*
 * Sends the wisp's size and shifted centre to the program, and draws a pad and a slider to edit
 * them.
 */
#include "shaders/generators/SwirlingSoulShader.h"

#include "widgets/CommonViews.h"

void SwirlingSoulShader::setUniforms(ofFbo &) {
  shader.setUniform1f("size", settings->size->value);
  // The program reads the centre from 0 to 2.
  shader.setUniform2f("center", settings->x->value + 1.0f, settings->y->value + 1.0f);
}

void SwirlingSoulShader::drawSettings() {
  // One pad moves both axes, yet each axis keeps its own oscillator.
  CommonViews::PositionPad("Position", settings->x->paramId, settings->x, settings->y, settings->xOscillator,
                           settings->yOscillator, 0.5625f);
  CommonViews::FloatParameter(settings->size, settings->sizeOscillator);
}

/*
 * Draws the panel by hand in place of the base class's loop over the list: the colour editor
 * first, then five float rows, each with its own oscillator passed in directly.
 */
#include "shaders/generators/GridRunShader.h"

#include "widgets/CommonViews.h"

void GridRunShader::drawSettings() {
  // The declaration order, not the list's.
  CommonViews::ColorParameter(settings->color);
  CommonViews::FloatParameter(settings->zoom, settings->zoomOscillator);
  CommonViews::FloatParameter(settings->perspective, settings->perspectiveOscillator);
  CommonViews::FloatParameter(settings->gridSkew, settings->gridSkewOscillator);
  CommonViews::FloatParameter(settings->lineWobble, settings->lineWobbleOscillator);
  CommonViews::FloatParameter(settings->fogPosition, settings->fogPositionOscillator);
}

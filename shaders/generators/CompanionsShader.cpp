/*
 * Draws a title and one pad that edits both coordinates, with shaderId in the pad's id to tell
 * nodes apart.
 */
#include "shaders/generators/CompanionsShader.h"

#include "widgets/CommonViews.h"

void CompanionsShader::drawSettings() {
  CommonViews::Title("Companions");
  CommonViews::PositionPad("Position", "##position" + shaderId, settings->positionX, settings->positionY,
                           settings->positionXOscillator, settings->positionYOscillator, 0.5625f);
}

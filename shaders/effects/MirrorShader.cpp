/*
 * Draws the frame through the mirror program, with the mode deciding which axes are mirrored and
 * which offsets count. The panel follows the same mode numbers, so a new mode needs a case in
 * shade and a condition in drawSettings.
 */
#include "shaders/effects/MirrorShader.h"

#include "ofFbo.h"
#include "widgets/CommonViews.h"

void MirrorShader::setup() { shader.load("shaders/mirror"); }

void MirrorShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float x = settings->offsetX->value;
  float y = settings->offsetY->value;
  canvas->begin();
  shader.begin();
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  switch (settings->mirrorType->asInt()) {
  case 0:
    shader.setUniform1i("mirrorXEnabled", 1);
    shader.setUniform1i("mirrorYEnabled", 1);
    // Locked uses X for both axes: with X 0.3 and Y 0.7 the program gets (0.3, 0.3), where mode 1
    // sends (0.3, 0.7).
    shader.setUniform2f("offset", x, x);
    break;
  case 1:
    shader.setUniform1i("mirrorXEnabled", 1);
    shader.setUniform1i("mirrorYEnabled", 1);
    shader.setUniform2f("offset", x, y);
    break;
  case 2:
    shader.setUniform1i("mirrorXEnabled", 1);
    // The unused axis is switched off explicitly, since a uniform keeps its value from the
    // previous mode.
    shader.setUniform1i("mirrorYEnabled", 0);
    shader.setUniform2f("offset", x, 0.0f);
    break;
  case 3:
    shader.setUniform1i("mirrorYEnabled", 1);
    shader.setUniform1i("mirrorXEnabled", 0);
    shader.setUniform2f("offset", 0.0f, y);
    break;
  default:
    break;
  }
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void MirrorShader::drawSettings() {
  CommonViews::Selector(settings->mirrorType, settings->mirrorType->options, true);
  // 0 "X / Y Locked" and 2 "X Only" show X, 3 "Y Only" shows Y, 1 shows both; other modes none.
  int mode = settings->mirrorType->asInt();
  if (mode >= 0 && mode <= 2) CommonViews::FloatParameter(settings->offsetX, settings->offsetXOscillator);
  if (mode == 1 || mode == 3) CommonViews::FloatParameter(settings->offsetY, settings->offsetYOscillator);
}

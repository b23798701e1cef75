/*
 * Feeds the mountain program its colours and shape values, and draws the panel rows that edit
 * them. Four of the values carry different names in the settings and in the program, so check both
 * sides before renaming one.
 */
#include "shaders/generators/MountainsShader.h"

#include "widgets/CommonViews.h"

void MountainsShader::setUniforms(ofFbo &) {
  auto &sky = *settings->background->color;
  // The colour gives three components and the alpha value the fourth. A background of 1, 0, 0 with
  // an alpha of 0.5 is sent as 1, 0, 0, 0.5, whatever fourth component the colour itself holds.
  shader.setUniform4f("color", sky[0], sky[1], sky[2], settings->alpha->value);
  setColorUniform("mountainColor", *settings->mountainColor);
  setColorUniform("valleyColor", *settings->valleyColor);
  shader.setUniform1f("heightScale", settings->heightScale->value);
  shader.setUniform1f("yTranslate", settings->yTranslate->value);
  shader.setUniform1f("zDistance", settings->zDistance->value);
  // The next four lines map crinkle, stretch, slide and angle to X, Y, Z and W; swapping two would
  // put an effect under the wrong label.
  shader.setUniform1f("rotateX", settings->crinkle->value);
  shader.setUniform1f("rotateY", settings->stretch->value);
  shader.setUniform1f("rotateZ", settings->slide->value);
  shader.setUniform1f("rotateW", settings->angle->value);
  shader.setUniform1f("fade", settings->fade->value);
}

void MountainsShader::drawSettings() {
  CommonViews::ColorParameter(settings->background);
  CommonViews::ColorParameter(settings->mountainColor);
  CommonViews::ColorParameter(settings->valleyColor);
  // Drawn without an oscillator because the settings hold none for it.
  CommonViews::FloatParameter(settings->alpha);
  CommonViews::FloatParameter(settings->heightScale, settings->heightScaleOscillator);
  CommonViews::FloatParameter(settings->yTranslate, settings->yTranslateOscillator);
  CommonViews::FloatParameter(settings->zDistance, settings->zDistanceOscillator);
  CommonViews::FloatParameter(settings->crinkle, settings->crinkleOscillator);
  CommonViews::FloatParameter(settings->stretch, settings->stretchOscillator);
  CommonViews::FloatParameter(settings->slide, settings->slideOscillator);
  CommonViews::FloatParameter(settings->angle, settings->angleOscillator);
  CommonViews::FloatParameter(settings->fade, settings->fadeOscillator);
}

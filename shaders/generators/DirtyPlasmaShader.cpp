/*
 * Turns the texture index of the settings into a texture, first in setup and again on a new choice
 * in the panel, and sends that texture with the speed and multipliers.
 */
#include "shaders/generators/DirtyPlasmaShader.h"

#include "widgets/CommonViews.h"

void DirtyPlasmaShader::setup() {
  // Fills the names first, as the next line looks up the loaded index among them.
  settings->textureNames = textureOptions();
  texture = initialTexture(settings->textureNames, settings->texture->intValue, "Granite");
  GeneratorShader::setup();
}

void DirtyPlasmaShader::selectTexture(int index) { texture = textureOption(settings->textureNames, index); }

void DirtyPlasmaShader::setUniforms(ofFbo &) {
  // With no texture, the tex uniform is left as it was; the base is not flagged to send one
  // either.
  if (texture) shader.setUniformTexture("tex", texture->fbo.getTexture(), 4);
  shader.setUniform1f("speed", settings->speed->value);
  shader.setUniform1f("redMultiplier", settings->redMultiplier->value);
  shader.setUniform1f("greenMultiplier", settings->greenMultiplier->value);
  shader.setUniform1f("blueMultiplier", settings->blueMultiplier->value);
}

void DirtyPlasmaShader::drawSettings() {
  std::vector<std::string> options = settings->textureNames;
  // The selector edits the index alone; the texture pointer has to be brought in line with it
  // here.
  if (CommonViews::Selector(settings->texture, options)) selectTexture(settings->texture->intValue);
  CommonViews::FloatParameter(settings->speed, nullptr);
  CommonViews::FloatParameter(settings->redMultiplier, settings->redMultiplierOscillator);
  CommonViews::FloatParameter(settings->greenMultiplier, settings->greenMultiplierOscillator);
  CommonViews::FloatParameter(settings->blueMultiplier, settings->blueMultiplierOscillator);
}

#include "shaders/generators/DirtyPlasmaShader.h"

#include "app/TextureService.h"
#include "views/CommonViews.h"

void DirtyPlasmaShader::setup() {
  auto names = TextureService::getService()->textureNames();
  settings->textureNames = {"No Texture"};
  settings->textureNames.insert(settings->textureNames.end(), names.begin(), names.end());
  // A saved choice wins; a new node (index 0) starts with "Granite".
  int saved = settings->texture->intValue;
  if (saved > 0 && saved < int(settings->textureNames.size()))
    selectTexture(saved);
  else
    texture = TextureService::getService()->textureForName("Granite");
  GeneratorShader::setup();
}

void DirtyPlasmaShader::selectTexture(int index) {
  if (index <= 0 || index >= int(settings->textureNames.size()))
    texture = nullptr;
  else
    texture = TextureService::getService()->textureForName(settings->textureNames[index]);
}

void DirtyPlasmaShader::setUniforms(ofFbo &) {
  if (texture) shader.setUniformTexture("tex", texture->fbo.getTexture(), 4);
  shader.setUniform1f("speed", settings->speed->value);
  shader.setUniform1f("redMultiplier", settings->redMultiplier->value);
  shader.setUniform1f("greenMultiplier", settings->greenMultiplier->value);
  shader.setUniform1f("blueMultiplier", settings->blueMultiplier->value);
}

void DirtyPlasmaShader::drawSettings() {
  std::vector<std::string> options = settings->textureNames;
  if (CommonViews::Selector(settings->texture, options)) selectTexture(settings->texture->intValue);
  CommonViews::FloatParameter(settings->speed, nullptr);
  CommonViews::FloatParameter(settings->redMultiplier, settings->redMultiplierOscillator);
  CommonViews::FloatParameter(settings->greenMultiplier, settings->greenMultiplierOscillator);
  CommonViews::FloatParameter(settings->blueMultiplier, settings->blueMultiplierOscillator);
}

#include "shaders/effects/TextureMaskShader.h"

#include "core/TextureService.h"
#include "ofFbo.h"

void TextureMaskShader::setup() {
  EffectShader::setup();
  settings->textureOptions = TextureService::getService()->textureNames();
  settings->textureOptions.insert(settings->textureOptions.begin(), NoTexture);
  chooseTexture();
}

void TextureMaskShader::chooseTexture() {
  const auto &options = settings->textureOptions;
  int index = settings->texture->intValue;
  if (index < 0 || index >= static_cast<int>(options.size())) {
    index = 0;
    settings->texture->setIntValue(0);
  }
  texture = index == 0 ? nullptr : TextureService::getService()->textureForName(options[size_t(index)]);
  chosenIndex = index;
}

void TextureMaskShader::sendUniforms(ofFbo &frame) {
  // A loaded graph, a paste or a mapped control may have changed the choice since the last frame.
  if (settings->texture->intValue != chosenIndex) chooseTexture();
  // With a texture, the texture takes the input's place as the picture and the input masks it.
  if (texture)
    shader.setUniformTexture("tex", texture->fbo.getTexture(), 4);
  else
    sendFrame(frame, 4);
  shader.setUniformTexture("maskTex", frame.getTexture(), 12);
  sendTime();
  sendValue("blend", settings->blend);
  sendDimensions(frame);
}

std::vector<PanelRow> TextureMaskShader::panelRows() {
  PanelRow selector{PanelRow::Selector, settings->texture};
  selector.options = settings->textureOptions;
  selector.changed = [this] { chooseTexture(); };
  return {selector, PanelRow::value(settings->blend, settings->blendOscillator)};
}

/*
 * Hatches the input with a paper texture sampled beside it. After the base setup, setup copies the
 * catalogue's names and picks a paper. From then on the texture parameter's int value is the
 * choice, and sendUniforms picks again when it differs from the index last used. The panel's
 * selector calls the same chooseTexture, so both routes keep texture and chosenIndex in step.
 */
#include "shaders/effects/CrosshatchShader.h"

#include "core/TextureService.h"
#include "ofFbo.h"

#include <algorithm>

void CrosshatchShader::setup() {
  EffectShader::setup();
  auto textures = TextureService::getService();
  settings->textureOptions = textures->textureNames();
  // A new node starts on the default paper, and its selector shows that choice.
  if (!settings->textureSaved) {
    auto &names = settings->textureOptions;
    auto found = std::find(names.begin(), names.end(), DefaultTexture);
    // If the default is not in the catalogue, the parameter keeps the index it had.
    if (found != names.end())
      settings->texture->setIntValue(static_cast<int>(found - names.begin()));
  }
  chooseTexture();
}

void CrosshatchShader::chooseTexture() {
  const auto &names = settings->textureOptions;
  int index = settings->texture->intValue;
  // The parameter ranges to 1000 whatever the catalogue holds: with 12 names, index 40 becomes 0,
  // and the parameter is set to match.
  if (index < 0 || index >= static_cast<int>(names.size())) {
    index = 0;
    settings->texture->setIntValue(0);
  }
  texture = names.empty() ? nullptr : TextureService::getService()->textureForName(names[index]);
  // Recorded even when texture is null, so an empty catalogue does not make chooseTexture rerun on
  // each frame.
  chosenIndex = index;
}

void CrosshatchShader::sendUniforms(ofFbo &frame) {
  // Loading, pasting or a mapped control may have changed the choice since the last frame.
  if (settings->texture->intValue != chosenIndex)
    chooseTexture();
  sendFrame(frame);
  // Without a paper, rand is not set; the other uniforms still go out.
  if (texture)
    shader.setUniformTexture("rand", texture->fbo.getTexture(), 8);
  sendTime();
  sendValue("amount", settings->amount);
  sendDimensions(frame);
  sendValue("outlineStyleExponentBase", settings->outlineExponentBase);
  sendValue("hatchAngleQuadraticFactor", settings->hatchAngleQuadFactor);
  sendValue("hatchSharpness", settings->hatchSharpness);
  shader.setUniform3f("paperBaseColor", settings->paperColorR->value, settings->paperColorG->value,
                      settings->paperColorB->value);
  sendValue("noiseWiggleAmount", settings->noiseWiggleAmount);
}

std::vector<PanelRow> CrosshatchShader::panelRows() {
  PanelRow selector{PanelRow::Selector, settings->texture};
  selector.options = settings->textureOptions;
  // Captures this, so the row must not be used after the node is gone.
  selector.changed = [this] { chooseTexture(); };
  return {selector,
          PanelRow::value(settings->amount, settings->amountOscillator),
          PanelRow::value(settings->outlineExponentBase, settings->outlineExponentBaseOscillator),
          PanelRow::value(settings->hatchAngleQuadFactor, settings->hatchAngleQuadFactorOscillator),
          PanelRow::value(settings->hatchSharpness, settings->hatchSharpnessOscillator),
          PanelRow::value(settings->paperColorR, settings->paperColorROscillator),
          PanelRow::value(settings->paperColorG, settings->paperColorGOscillator),
          PanelRow::value(settings->paperColorB, settings->paperColorBOscillator),
          PanelRow::value(settings->noiseWiggleAmount, settings->noiseWiggleAmountOscillator)};
}

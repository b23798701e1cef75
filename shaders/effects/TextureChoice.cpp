/*
 * Keeps a texture in step with an index into a list of names, where 0 stands for no texture. Setup
 * fills the list and makes the first choice, the panel row chooses on a change, and send compares
 * the index with the last one chosen before it binds.
 */
#include "shaders/effects/TextureChoice.h"

#include "core/TextureService.h"
#include "ofGLHeaders.h"
#include "ofShader.h"

#include <algorithm>

TextureChoice::TextureChoice(std::shared_ptr<Parameter> index, std::vector<std::string> &options)
    : index(std::move(index)), options(options) {}

void TextureChoice::setup(bool saved, const std::string &defaultName) {
  auto names = TextureService::getService()->textureNames();
  options = {NoTexture};
  options.insert(options.end(), names.begin(), names.end());
  if (!saved && !defaultName.empty()) {
    auto found = std::find(options.begin() + 1, options.end(), defaultName);
    if (found != options.end())
      index->setIntValue(static_cast<int>(found - options.begin()));
  }
  choose();
}

void TextureChoice::choose() {
  int chosen = index->intValue;
  // Recorded even when no texture is found, so that send does not search again on every frame.
  chosenIndex = chosen;
  texture = chosen > 0 && chosen < static_cast<int>(options.size())
                ? TextureService::getService()->textureForName(options[chosen])
                : nullptr;
}

void TextureChoice::send(const ofShader &program) {
  if (index->intValue != chosenIndex)
    choose();
  if (texture) {
    program.setUniformTexture("tex2", texture->fbo.getTexture(), Unit);
    return;
  }
  glActiveTexture(GL_TEXTURE0 + Unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  program.setUniform1i("tex2", Unit);
}

PanelRow TextureChoice::row() {
  PanelRow selector{PanelRow::Selector, index};
  selector.options = options;
  // The row holds a pointer to this object, so it must not be used after the object is gone.
  selector.changed = [this] { choose(); };
  return selector;
}

/*
 * Turns the icon and texture chosen in the settings into frames. Choices go through updateIcon,
 * which hands both to imageTexture and then redraws, while saveFrame just copies that picture into
 * fbo, reallocating first when the output size no longer matches. Loading only fills in the
 * settings, so updateIcon, directly or through setup, has to run afterwards for the picture to
 * follow them.
 */
#include "sources/IconSource.h"

#include "core/Formatting.h"
#include "core/IconService.h"
#include "core/TextureService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

namespace {
std::shared_ptr<Icon> firstIcon() {
  auto icons = IconService::getService()->icons();
  return icons.empty() ? nullptr : icons.front();
}
} // namespace

IconSource::IconSource(std::string id, std::string sourceName)
    : VideoSource(id, std::move(sourceName), VideoSourceTypeIcon),
      iconSettings(std::make_shared<IconSourceSettings>(id, 0)),
      imageTexture(std::make_shared<ImageTexture>(firstIcon())) {}

void IconSource::setup() {
  // Filled before updateIcon, which looks the texture index up in this list.
  iconSettings->textureNames = TextureService::getService()->textureNames();
  drawFrame();
  updateIcon();
}

void IconSource::releaseFrames() {
  VideoSource::releaseFrames();
  imageTexture->release();
}

void IconSource::drawFrame() {
  allocateFrames();
  fbo->getTexture().setTextureWrap(GL_REPEAT, GL_REPEAT);
  drawIconPicture();
}

void IconSource::drawIconPicture() {
  fbo->begin();
  // Without the clear, the previous picture would show through the icon's transparent parts.
  ofClear(0, 0, 0, 0);
  ofSetColor(255);
  imageTexture->frameBuffer->draw(0, 0, fbo->getWidth(), fbo->getHeight());
  fbo->end();
}

void IconSource::saveFrame() {
  if (!frameMatchesOutput()) {
    drawFrame();
    return;
  }
  drawIconPicture();
}

void IconSource::updateIcon() {
  auto icons = IconService::getService()->icons();
  // A stored index may lie past the catalogue (or the catalogue be empty): the first icon,
  // or none, stands in.
  size_t index = size_t(std::max(iconSettings->icon->asInt(), 0));
  if (index >= icons.size() && !icons.empty()) {
    logMessage("IconSource: no icon %zu among %zu, showing the first", index, icons.size());
    index = 0;
  }
  imageTexture->setIcon(icons.empty() ? nullptr : icons[index]);

  std::shared_ptr<Texture> texture;
  const auto &names = iconSettings->textureNames;
  // A negative index becomes 0; with 3 names, an index of 3 or more leaves the texture null.
  size_t textureIndex = size_t(std::max(iconSettings->texture->asInt(), 0));
  if (iconSettings->enableTexture->boolValue && textureIndex < names.size())
    texture = TextureService::getService()->textureForName(names[textureIndex]);
  imageTexture->setTexture(texture);
  drawFrame();
}

void IconSource::drawSettings() {
  if (CommonViews::IconSelector(iconSettings->icon)) updateIcon();
  if (CommonViews::BoolParameter(iconSettings->enableTexture)) updateIcon();
  // Checked after the checkbox is drawn, so the selector appears or goes in the same pass.
  if (iconSettings->enableTexture->boolValue && CommonViews::TextureSelector(iconSettings->texture)) updateIcon();
}

nlohmann::json IconSource::serialize() { return commonJson(iconSettings); }

void IconSource::load(nlohmann::json j) {
  if (j.is_object() && j.contains("settings")) iconSettings->load(j["settings"]);
}

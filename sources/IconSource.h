#pragma once
#include "core/ImageTexture.h"
#include "sources/IconSourceSettings.h"
#include "sources/VideoSource.h"

#include <memory>
#include <string>

// Shows one icon of the icon catalogue, plain or filled with a texture, rendered into a
// square picture and stretched over the frame.
class IconSource : public VideoSource {
public:
  IconSource(std::string id, std::string sourceName);

  // Its own settings, which it saves: parameter lists and copies see all of them.
  std::shared_ptr<Settings> settingsRef() override { return iconSettings; }
  void drawSettings() override;
  void setup() override;
  // The icon's picture and its decoded image go with the frames.
  void releaseFrames() override;
  // Draws the icon picture again (it is rendered only on changes), so fbo holds the raw icon.
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Reads only "settings"; the id and the name come from the factory.
  void load(nlohmann::json j) override;

  // Reallocates the frames at the output resolution and draws the icon picture into them.
  void drawFrame();
  // Applies the chosen icon and texture, then drawFrame.
  void updateIcon();

  std::shared_ptr<IconSourceSettings> iconSettings;
  std::shared_ptr<ImageTexture> imageTexture;

private:
  void drawIconPicture();
};

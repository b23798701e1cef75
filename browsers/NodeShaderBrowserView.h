#pragma once
#include "browsers/PagedTileBrowserView.h"

#include <array>
#include <memory>
#include <string>

// The compact effect browser drawn inside a node: six categories on pages of 3 x 3 tiles,
// previewing each effect on the node's own output.
class NodeShaderBrowserView {
public:
  // New pages filled from the node-browser entries; the callback must be installed again.
  void setup();
  void draw();
  void setCallback(std::function<void(std::shared_ptr<TileItem>)> callback);

  float width = 460;
  float rowIndent = 10;
  std::unique_ptr<PagedTileBrowserView> basicBrowser, filterBrowser, glitchBrowser, transformBrowser, mixBrowser,
      maskBrowser;
  int selectedPage = 0;
  const std::vector<std::string> pageLabels = {"Basic", "Filter", "Glitch", "Size", "Mix", "Mask"};

private:
  std::array<PagedTileBrowserView *, 6> pages();
};

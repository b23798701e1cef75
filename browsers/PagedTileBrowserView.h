#pragma once
#include "browsers/AbstractTileBrowserView.h"

#include <imgui.h>

// Tiles as fixed pages of a grid in the order given, with a page counter and arrows below:
// the browser of the node canvas, where there is no room to scroll.
class PagedTileBrowserView : public AbstractTileBrowserView {
public:
  PagedTileBrowserView(int columns, int rows) : columns(columns), rows(rows) {}

  void setup() override {}
  void draw() override;
  void update() override {}
  // Back to the first page.
  void setTileItems(std::vector<std::shared_ptr<TileItem>> tileItems) override;
  void setCallback(std::function<void(std::shared_ptr<TileItem>)> callback) override;
  // 0 or less selects tiles of 88 x 55.
  void setWidth(float width) { this->width = width; }
  int pageCount() const;

  std::vector<std::shared_ptr<TileItem>> items;
  std::function<void(std::shared_ptr<TileItem>)> callback;
  int columns;
  int rows;
  int page = 0;
  float width = 0;

private:
  void drawTile(const std::shared_ptr<TileItem> &tile, ImVec2 size);
  void drawNavigation();
};

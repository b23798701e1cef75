#pragma once
#include "browsers/AbstractTileBrowserView.h"
#include "browsers/TileAction.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Credit;

// Tiles three to a row, grouped by category as an accordion of which at most one header is
// open, or one plain grid when there is a single category or the browser is flat.
class TileBrowserView : public AbstractTileBrowserView {
public:
  TileBrowserView(std::vector<std::shared_ptr<TileItem>> tileItems, bool flat);
  TileBrowserView(TileBrowserView &&) = default;
  TileBrowserView &operator=(TileBrowserView &&) = default;

  void setup() override {}
  void draw() override;
  void update() override {}
  // Groups the tiles, orders the categories largest first and each one's tiles by name, and
  // opens the largest category.
  void setTileItems(std::vector<std::shared_ptr<TileItem>> tileItems) override;
  void setCallback(std::function<void(std::shared_ptr<TileItem>)> callback) override;
  void setTileActions(const std::vector<TileAction> &actions);

  std::string id;
  bool flat;
  std::map<std::string, std::vector<std::shared_ptr<TileItem>>> itemsByCategory;
  std::vector<std::string> categories;
  std::string openCategory;
  std::function<void(std::shared_ptr<TileItem>)> callback;
  std::vector<TileAction> tileActions;

private:
  void drawGrid(const std::string &category, float width, float height);
  void drawAccordion(float width, float height);
  void drawTile(const std::shared_ptr<TileItem> &tile, float width, float height);
  void drawImageTile(const std::shared_ptr<TileItem> &tile, float width, float height);
  void drawPlainTile(const std::shared_ptr<TileItem> &tile, float width, float height);
  void drawCreditControl(const std::shared_ptr<TileItem> &tile);
  void drawDownloadState(const std::shared_ptr<TileItem> &tile);
  void drawCreditsPopup(const std::string &popupId, const std::shared_ptr<Credit> &credit);
};

#pragma once
#include "online/AvailableStrand.h"
#include "browsers/TileBrowserView.h"
#include "observable/subject.h"

#include <memory>
#include <string>
#include <vector>

// The "My Strands" tab: the strand catalogue as tiles with their previews, dragged onto the
// canvas with "AvailableStrand"; a tile's right-click menu deletes (after asking) or renames it.
class StrandBrowserView {
public:
  StrandBrowserView();
  ~StrandBrowserView();
  StrandBrowserView(const StrandBrowserView &) = delete;
  StrandBrowserView &operator=(const StrandBrowserView &) = delete;

  // Builds the tiles and both browsers and follows the catalogue.
  void setup();
  // Rebuilds the search results when the strand query changed.
  void update();
  void draw();
  static std::vector<std::shared_ptr<TileItem>> tileItemsFromAvailableStrands(
      const std::vector<std::shared_ptr<AvailableStrand>> &strands);

  std::vector<std::shared_ptr<TileItem>> strandTiles;
  TileBrowserView strandsBrowser{{}, false};
  std::vector<std::shared_ptr<TileItem>> resultTiles;
  TileBrowserView resultsBrowser{{}, true};
  bool renameRequested = false;
  char renameBuffer[256] = {};
  std::string renameStrandId;

private:
  void drawSearchResults();
  void drawRenameDialog();
  void refresh();
  void deleteStrand(std::shared_ptr<TileItem> tile);
  void renameStrand(std::shared_ptr<TileItem> tile);

  observable::subject<void()>::handle subscription = 0;
  bool subscribed = false;
};

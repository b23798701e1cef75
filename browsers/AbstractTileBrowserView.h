#pragma once
#include "browsers/TileItem.h"

#include <functional>
#include <memory>
#include <vector>

// What the grouped tile browser and the paged one of the node canvas share.
class AbstractTileBrowserView {
public:
  virtual ~AbstractTileBrowserView() = default;
  virtual void setup() = 0;
  // Into the current window or child, once per frame.
  virtual void draw() = 0;
  virtual void update() = 0;
  virtual void setTileItems(std::vector<std::shared_ptr<TileItem>> tileItems) = 0;
  virtual void setCallback(std::function<void(std::shared_ptr<TileItem>)> callback) = 0;

  // Empty space before each row of the paged browser.
  float rowIndent = 0;
};

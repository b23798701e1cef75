#pragma once
#include "browsers/TileItem.h"

#include <functional>
#include <memory>
#include <string>

// One entry of a tile's right-click menu.
struct TileAction {
  std::string label;
  std::function<void(std::shared_ptr<TileItem>)> action;
};

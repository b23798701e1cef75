#pragma once
#include "browsers/TileItem.h"

#include <memory>
#include <string>
#include <vector>

// The tiles' names in their order, for comparing a browser's list in one assertion.
inline std::vector<std::string> names(const std::vector<std::shared_ptr<TileItem>> &tiles) {
  std::vector<std::string> result;
  for (auto &t : tiles) result.push_back(t->name);
  return result;
}

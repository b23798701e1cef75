#include "params/DefaultColors.h"

#include "params/Parameter.h"

#include <array>
#include <map>

namespace {
// Keyed by owner, so a new Parameter at a freed address never finds an old entry.
using Table = std::map<std::weak_ptr<Parameter>, std::array<float, 4>, std::owner_less<std::weak_ptr<Parameter>>>;

Table &table() {
  static Table colors;
  return colors;
}
} // namespace

namespace DefaultColors {

void keep(const std::shared_ptr<Parameter> &parameter) {
  if (!parameter || !parameter->color) return;
  table().emplace(parameter, *parameter->color);
}

void restore(const std::shared_ptr<Parameter> &parameter) {
  if (!parameter || !parameter->color) return;
  auto found = table().find(parameter);
  if (found != table().end()) *parameter->color = found->second;
}

} // namespace DefaultColors

/*
 * Copies the float value from source to target for each pair that has both ends.
 */
#include "params/ParameterLinkService.h"

void ParameterLinkService::update() {
  for (auto &[name, link] : links) {
    if (link.first && link.second) link.first->value = link.second->value;
  }
}

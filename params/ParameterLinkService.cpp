#include "params/ParameterLinkService.h"

ParameterLinkService *ParameterLinkService::getService() {
  static ParameterLinkService *service = new ParameterLinkService();
  return service;
}

void ParameterLinkService::update() {
  for (auto &[name, link] : links) {
    if (link.first && link.second) link.first->value = link.second->value;
  }
}

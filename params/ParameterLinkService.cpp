#include "params/ParameterLinkService.h"
#include "core/ServiceContext.h"

ParameterLinkService *ParameterLinkService::getService() {
  ServiceContext &context = ServiceContext::current();
  if (auto *service = context.find<ParameterLinkService>()) return service;
  return context.add(std::unique_ptr<ParameterLinkService>(new ParameterLinkService()));
}

void ParameterLinkService::update() {
  for (auto &[name, link] : links) {
    if (link.first && link.second) link.first->value = link.second->value;
  }
}

#pragma once
#include "core/ServiceContext.h"
#include "params/Parameter.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

// Named pairs of Parameters whose target copies its source's value once a frame.
class ParameterLinkService : public ContextService<ParameterLinkService> {
public:
  // link name -> (target, source)
  std::map<std::string, std::pair<std::shared_ptr<Parameter>, std::shared_ptr<Parameter>>> links;

  void update();
};

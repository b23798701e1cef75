#pragma once
#include "core/ServiceContext.h"

#include <memory>

// Makes a context of services in their start-up state and makes it current, then connects the
// foundation's services to the subsystems above them, before any of them is used: the sections
// of "config.json" in the order the file loads, the graph's files, and what the layout and the
// parameter rows read of the selection. The services last as long as the context returned.
std::unique_ptr<ServiceContext> wireServices();

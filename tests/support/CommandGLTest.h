#pragma once
#include "editor/CommandExecutor.h"
#include "graph/ShaderChainerService.h"
#include "support/GraphGLTest.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

// Command tests: the graph fixture, with the history and the graph's links at hand.
class CommandGLTest : public GraphGLTest {
public:
  static CommandExecutor *executor() { return CommandExecutor::getService(); }
  static ShaderChainerService *graph() { return ShaderChainerService::getService(); }

  // Every link of the graph as (start id, end id, type, output slot, input slot): ids aside.
  using Link = std::tuple<std::string, std::string, int, int, int>;
  static std::set<Link> links();
  // "config.json" as last written.
  static nlohmann::json savedConfig();
  // The same with its connections as sorted Links, so that files differing only in link ids compare equal.
  static nlohmann::json savedConfigIgnoringLinkIds();
};
